#pragma once
// Rigidbody: puts its game object under physics. Every collider on the object or
// below it (down to the next Rigidbody) is part of the body.
//
// A dynamic body moves by gravity, forces and contacts: after each fixed step its
// pose is written to the transform. A kinematic body moves only where it is put:
// by writes to its transform (a jump, giving no velocity) or by MovePosition /
// MoveRotation (a move over the next step, which pushes dynamic bodies aside).
//
// Writes to the transform of any body (teleports, per-frame heading or height
// writes, parking) reach physics before the next step; they move the body there at
// once (nothing on the way is hit, the rendering interpolation restarts there) and
// leave its velocity as it is, so a body driven by velocity keeps going after its
// heading is written. To stop a teleported body, set its velocity to zero.
//
// Units: metres, seconds, kilograms; angular velocities in radians per second.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsBody;
}

// How AddForce and AddTorque read their vector.
enum class ForceMode : int {
  Force = 0,           // N (N m), spread over the next step; takes mass (inertia) into account
  Impulse = 1,         // N s, applied at once; takes mass into account
  VelocityChange = 2,  // m/s (rad/s), applied at once; ignores mass
  Acceleration = 5,    // m/s² (rad/s²) over the next step; ignores mass
};

// Axes, in world space, along or about which the body may not move.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

// How the transform shows a dynamic body between fixed steps.
enum class RigidbodyInterpolation : int {
  None = 0,         // the pose of the last step
  Interpolate = 1,  // between the last two steps (one step behind, smooth)
  Extrapolate = 2,  // ahead from the last step along the velocity
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float Mass() const { return mass_; }  // default 1
  void SetMass(float mass);              // at least 1e-7
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // May be switched at any time; the velocities are zero after a switch.
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);

  // World-space velocities. A kinematic body reports the velocity of its last
  // MovePosition/MoveRotation step and ignores sets.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // Angular speed limit, rad/s (default 7).
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float limit);

  // Linear and angular drag: each step the velocity is divided by (1 + drag × step).
  float Drag() const { return drag_; }                  // default 0
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }    // default 0.05
  void SetAngularDrag(float drag);

  // Centre of mass in the transform's local space. By default the volume-weighted
  // centre of the body's solid colliders (the origin when it has none); setting it
  // keeps it until ResetCenterOfMass.
  Vector3 CenterOfMass() const;
  void SetCenterOfMass(const Vector3& center);
  void ResetCenterOfMass();
  Vector3 WorldCenterOfMass() const;
  // Principal moments of inertia (kg m²) and the rotation of their axes relative to
  // the transform. By default computed from the colliders and the mass; setting
  // either keeps it until ResetInertiaTensor.
  Vector3 InertiaTensor() const;
  void SetInertiaTensor(const Vector3& tensor);
  Quaternion InertiaTensorRotation() const;
  void SetInertiaTensorRotation(const Quaternion& rotation);
  void ResetInertiaTensor();

  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  RigidbodyInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation);

  // Forces act on the centre of mass; no effect on a kinematic body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // The body's pose in physics, which the transform shows after the step (with
  // interpolation the transform may lag behind it). Setting it is a write to the
  // transform, see above.
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  // Kinematic: reach the pose over the next step, with the velocity that takes.
  // Dynamic: the same as SetPosition/SetRotation.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // A body whose motion stays below the threshold for a while falls asleep: it
  // stops being simulated until something touches or moves it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // Kinetic energy per unit of mass below which the body may sleep (default 0.005).
  float SleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float threshold);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;

  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  float sleepThreshold_ = 0.005f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  // Set by the game; otherwise computed from the colliders.
  bool customCenterOfMass_ = false;
  bool customInertiaTensor_ = false;
  bool customInertiaRotation_ = false;
  Vector3 centerOfMass_;
  Vector3 inertiaTensor_{1.0f, 1.0f, 1.0f};
  Quaternion inertiaRotation_ = Quaternion::Identity();
  // Kept while the body is out of the world.
  Vector3 velocity_;
  Vector3 angularVelocity_;

  detail::PhysicsBody* rec_ = nullptr;
};

}  // namespace engine
