#pragma once
// DriverFigure: the player car's driver, built in code from capsules, boxes and
// spheres: a figure in a racing suit and helmet sitting with its hands on the
// steering wheel, and the physics of its ragdoll.
//
// The figure's root "Driver" (Animator, RiderAnimationController, RagdollController
// and a kinematic rigid body) stands at the seat, the hips. Below it the bones in
// their seated pose, each with its body part (a rigid body, a collider on the
// layer "Ragdoll" and its mesh on a child "shape"), jointed to its parent:
//   Bip001 Pelvis (held to the root)
//     Bip001 Spine / Bip001 Head
//     Bip001 Spine / Bip001 L UpperArm / Bip001 L Forearm / Bip001 L Hand (and R)
//     Bip001 L Thigh / Bip001 L Calf / Bip001 L Foot (and R)
// Animated, the parts are kinematic with their colliders off; as a ragdoll they
// are dynamic and their colliders on.
//
// Seat fits the figure to a player car by its named parts, whatever the body's
// shape: the seat "DriverPos" goes under "body", kEyeAboveHips below the driver's
// eye "intCam"; the grips "HandIKL" and "HandIKR" go on the steering wheel "SW"
// (turning with it); the arms are made long enough to reach them.

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace driving {

class CarDriverController;
class RiderAnimationController;

class DriverFigure {
 public:
  DriverFigure() = delete;

  static constexpr float kEyeAboveHips = 0.72f;
  // The grips' distance from the wheel's centre, to its left and right.
  static constexpr float kGripReach = 0.17f;

  // Seats a driver in a player car as above and gives the car its
  // CarDriverController. Null (logged) when the car has no eye or wheel.
  static CarDriverController* Seat(engine::GameObject* carRoot);
  // The figure under `parent` at the local position `seat`; each arm bone is
  // armBone long.
  static RiderAnimationController* Build(engine::Transform* parent, const engine::Vector3& seat, float armBone);
  // Ragdoll parts meet the ground, the traffic and the scenery, never the players'
  // cars nor each other; the ground meets nothing but them.
  static void ConfigureLayers();
};

}  // namespace driving
