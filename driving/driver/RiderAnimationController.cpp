/*
 * Runs the figure's two modes: seated with its hands held to the grips by IK, or thrown as a
 * ragdoll. SetEnableRagdoll is the common switch, used by the vehicle callbacks and the keys in
 * Update; it keeps the ragdoll, the animator and the head's visibility in step. PushForward needs
 * the ragdoll switched on first to have its effect.
 */
#include "driving/driver/RiderAnimationController.h"

#include "driving/car/Car.h"
#include "driving/driver/RagdollController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace driving {

using engine::AvatarIKGoal;
using engine::Vector3;

void RiderAnimationController::Awake() {
  if (!m_skinnedMeshRenderer) m_skinnedMeshRenderer = GetComponentInChildren<engine::Renderer>(true);
  if (!_Bip001Pelvis) _Bip001Pelvis = transform()->FindDeep("Bip001 Pelvis");
  if (!_rb) _rb = GetComponent<engine::Rigidbody>();
  if (!m_ragdollController) m_ragdollController = GetComponent<driving::RagdollController>();
  if (!m_animator) m_animator = GetComponent<engine::Animator>();
}

void RiderAnimationController::SetIK(engine::Transform* leftIK, engine::Transform* rightIK) {
  m_leftHandIKPoint = leftIK;
  m_rightHandIKPoint = rightIK;
}

void RiderAnimationController::OnAnimatorIK(int) {
  engine::Animator* animator = m_animator.Get();
  if (!animator) return;
  auto hold = [animator](AvatarIKGoal goal, engine::Transform* point) {
    // Without a grip the weights go to zero, which lets the animation have the hand back.
    const float weight = point ? 1.0f : 0.0f;
    animator->SetIKPositionWeight(goal, weight);
    animator->SetIKRotationWeight(goal, weight);
    if (!point) return;
    animator->SetIKPosition(goal, point->Position());
    animator->SetIKRotation(goal, point->Rotation());
  };
  hold(AvatarIKGoal::RightHand, m_rightHandIKPoint.Get());
  hold(AvatarIKGoal::LeftHand, m_leftHandIKPoint.Get());
}

void RiderAnimationController::SetEnableRagdoll(bool enable) {
  if (driving::RagdollController* ragdoll = m_ragdollController.Get()) ragdoll->SetRagdollState(enable);
  // The animator must stop while physics moves the bones, or both would drive them.
  if (engine::Animator* animator = m_animator.Get()) animator->SetEnabled(!enable);
  m_ragdoll = enable;
  ShowHead();
}

void RiderAnimationController::SetSeenFromInside(bool inside) {
  m_seenFromInside = inside;
  ShowHead();
}

void RiderAnimationController::ShowHead() {
  // The head is hidden in one case: seated and seen from inside, where it would block the view. A
  // thrown driver shows it again.
  const bool shown = m_ragdoll || !m_seenFromInside;
  for (const auto& renderer : m_headRenderers) {
    if (renderer) renderer->SetEnabled(shown);
  }
}

void RiderAnimationController::PushForward(float force, const Vector3& baseDir) {
  engine::Rigidbody* body = _rb.Get();
  if (!body) return;
  body->SetVelocity(Vector3::Zero());
  const Vector3 v = engine::Quaternion::Euler(_flyDir) * baseDir;
  // With a baseDir of unit length, such as a transform's Forward, the root leaves at a speed of
  // 100.
  body->SetVelocity(v * 100.0f);
  const Vector3 right = body->transform()->Right();
  body->SetAngularVelocity(right * 400.0f);
  if (driving::RagdollController* ragdoll = m_ragdollController.Get()) {
    for (RigidbodyData& part : ragdoll->RigidbodyDatas()) {
      engine::Rigidbody* limb = part.m_rigidbody.Get();
      if (!limb) continue;
      // The parts get the same force whatever their mass, so a forearm of mass 2 gains nine times
      // the speed of the chest at 18, until the joints even it out.
      limb->AddForce(v * force, engine::ForceMode::Force);
      limb->AddTorque(right * 4000.0f, engine::ForceMode::Impulse);
    }
  }
}

void RiderAnimationController::Vehicle_Crushed(const Vector3&) { SetEnableRagdoll(true); }

void RiderAnimationController::Vehicle_Reinitialized() { SetEnableRagdoll(false); }

void RiderAnimationController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Z)) {
    engine::Debug::Log("Driver: ragdoll off");
    SetEnableRagdoll(false);
  }
  // Handled after Z, so with both keys pressed in one frame the figure ends as a ragdoll. Without
  // a player car it goes limp but gets no push.
  if (engine::Input::GetKeyDown(engine::KeyCode::X)) {
    engine::Debug::Log("Driver: ragdoll on, thrown forward");
    SetEnableRagdoll(true);
    if (Car* car = Car::player.Get()) PushForward(_pushForce, car->transform()->Forward());
  }
}

}  // namespace driving
