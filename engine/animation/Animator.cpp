/*
 * Poses a humanoid skeleton once per frame from its rest pose and its limb goals. Evaluate puts
 * the bones back to rest, lets the IK handlers on the same object set goals, then solves the arms
 * and legs. Goals and weights carry over from frame to frame until a setter changes them.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* transform) {
  const int slot = static_cast<int>(bone);
  if (slot < 0 || slot >= kHumanBoneSlots) return;
  bones_[static_cast<std::size_t>(slot)] = transform;
  // A bone assigned after the capture takes its pose at this moment as its rest pose, so it should
  // be at rest when it is set.
  if (restCaptured_ && transform) {
    rest_[static_cast<std::size_t>(slot)] = {transform->LocalPosition(), transform->LocalRotation()};
  }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const int slot = static_cast<int>(bone);
  if (slot < 0 || slot >= kHumanBoneSlots) return nullptr;
  return bones_[static_cast<std::size_t>(slot)].Get();
}

void Animator::CaptureRestPose() {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (Transform* t = bones_[i].Get()) rest_[i] = {t->LocalPosition(), t->LocalRotation()};
  }
  restCaptured_ = true;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { goals_[Slot(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { goals_[Slot(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  // Clamped so the blend stays between none and full: 1.5 becomes 1, and -0.2 becomes 0, which
  // switches this part of the goal off in SolveLimb.
  goals_[Slot(goal)].positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  goals_[Slot(goal)].rotationWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKHintPosition(AvatarIKGoal goal, const std::optional<Vector3>& position) {
  goals_[Slot(goal)].hint = position;
}

void Animator::OnEnable() {
  // Enabling again keeps the first capture; by then the bones may hold a solved pose.
  if (!restCaptured_) CaptureRestPose();
}

void Animator::LateUpdate() { Evaluate(); }

void Animator::Evaluate() {
  if (!restCaptured_) CaptureRestPose();
  // Parents come before their children in the bone order, so each bone's rest pose
  // is set under its parent's.
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (Transform* t = bones_[i].Get()) {
      // The solve blends from the current pose, so it must start at rest. With a rotation weight
      // of 0.5 the hand goes halfway each frame; from last frame's result it would reach 0.75,
      // then 0.875, and drift onto the goal.
      if (t->LocalPosition() != rest_[i].position) t->SetLocalPosition(rest_[i].position);
      if (t->LocalRotation() != rest_[i].rotation) t->SetLocalRotation(rest_[i].rotation);
    }
  }
  for (Component* c : gameObject()->GetComponents<Component>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // Runs before the solves, so goals set by a handler take effect in the same frame.
    if (auto* handler = dynamic_cast<IAnimatorIKHandler*>(c)) handler->OnAnimatorIK(0);
  }
  SolveLimb(AvatarIKGoal::LeftHand, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm,
            HumanBodyBones::LeftHand);
  SolveLimb(AvatarIKGoal::RightHand, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm,
            HumanBodyBones::RightHand);
  SolveLimb(AvatarIKGoal::LeftFoot, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg,
            HumanBodyBones::LeftFoot);
  SolveLimb(AvatarIKGoal::RightFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg,
            HumanBodyBones::RightFoot);
}

void Animator::SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end) {
  const Goal& g = goals_[Slot(goal)];
  Transform* u = GetBoneTransform(upper);
  Transform* l = GetBoneTransform(lower);
  Transform* e = GetBoneTransform(end);
  // A limb missing one of its three bones is skipped whole, its end rotation included.
  if (!u || !l || !e) return;
  if (g.positionWeight > 0.0f) TwoBoneIK::Solve(*u, *l, *e, g.position, g.positionWeight, g.hint);
  // Comes after the position solve, because turning the upper bones carries the end bone along and
  // would spoil a rotation set earlier.
  if (g.rotationWeight > 0.0f) e->SetRotation(Quaternion::Slerp(e->Rotation(), g.rotation, g.rotationWeight));
}

}  // namespace engine
