#pragma once
// Joint: ties the Rigidbody on its own object to another body (or to a fixed point
// of the world when it has none). The joint's rest pose is the pose of the two
// bodies when it starts working (when enabled with both bodies in the world).
//
// Anchor and axis are in the local space of the joint's transform; changing them
// or the connected body takes the rest pose anew. A joint whose
// load exceeds its break force or break torque in a step breaks: it stops acting
// and its component is destroyed at the end of the frame.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsJoint;
}

class Joint : public Component {
 public:
  ~Joint() override;

  // null: the joint holds its body to the world.
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);

  const Vector3& Anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  // Default (1, 0, 0): the hinge axis, or the twist axis of a character joint.
  const Vector3& Axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
  // On (default): the connected body's anchor is wherever the own anchor is when
  // the joint starts. Off: ConnectedAnchor, in the connected body's local space (in
  // world space without a connected body).
  bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  const Vector3& ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);

  // N and N m; infinite (the default) never breaks. Physics checks the sum of the
  // joint's impulses in a step against the smaller of the two times the step.
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force);
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque);
  // Whether the two bodies still collide with each other (default off).
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint() = default;
  // Subclasses call this when a parameter changes; the joint is rebuilt before
  // the next step, keeping its rest pose.
  void Changed();
  // The same, taking the rest pose anew from where the bodies are now.
  void Replaced();

 private:
  friend class PhysicsWorld;
  // The constraint between a and b (b is Bullet's fixed body when the joint holds
  // to the world). The frames are the joint's pose in each body's frame: x along
  // Axis, y along the secondary axis.
  virtual btTypedConstraint* Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                   const btTransform& frameB) const = 0;
  // The secondary axis in the joint's local space (perpendicular to Axis).
  virtual Vector3 SecondaryAxis() const;

  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_{1.0f, 0.0f, 0.0f};
  bool autoConfigureConnectedAnchor_ = true;
  Vector3 connectedAnchor_;
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();
  bool enableCollision_ = false;
  detail::PhysicsJoint* rec_ = nullptr;
};

}  // namespace engine
