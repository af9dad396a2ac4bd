#pragma once
// Animator: poses a humanoid figure each frame. The figure's bones are transforms
// of its hierarchy, named to the animator by their role. The animator holds one
// pose, the figure's rest pose (the local pose each bone has when the animator is
// first enabled, or one set later), and each frame, late in the frame:
//   1. puts every bone back into the rest pose,
//   2. runs the IK pass: every component on the animator's object that implements
//      IAnimatorIKHandler gets OnAnimatorIK, in which it sets the goals of the
//      hands and feet (position, rotation, their weights, and a hint for the elbow
//      or knee),
//   3. bends each limb whose goal has a position weight above 0 towards it
//      (TwoBoneIK) and turns its hand or foot towards the goal's rotation by the
//      rotation weight.
// Goals and weights stay as they were last set. A disabled animator leaves the
// bones alone (a ragdoll then moves them).

#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The bones the animator knows by role.
enum class HumanBodyBones : int {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
};
inline constexpr int kHumanBoneSlots = 19;

enum class AvatarIKGoal : int { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class IAnimatorIKHandler {
 public:
  virtual ~IAnimatorIKHandler() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public Behaviour {
 public:
  void SetBoneTransform(HumanBodyBones bone, Transform* transform);
  // Null when the figure has no such bone.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // Takes the bones' current local poses as the rest pose.
  void CaptureRestPose();

  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  // Where the elbow or knee of the goal's limb points; none: the way it bends at rest.
  void SetIKHintPosition(AvatarIKGoal goal, const std::optional<Vector3>& position);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Slot(goal)].position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals_[Slot(goal)].rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Slot(goal)].positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Slot(goal)].rotationWeight; }

  // One pass of the three steps above, at once (the animator runs it each frame).
  void Evaluate();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Goal {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    std::optional<Vector3> hint;
  };
  struct RestPose {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
  };
  static std::size_t Slot(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }
  void SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end);

  std::array<Ref<Transform>, kHumanBoneSlots> bones_;
  std::array<RestPose, kHumanBoneSlots> rest_;
  bool restCaptured_ = false;
  std::array<Goal, 4> goals_;
};

}  // namespace engine
