#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveJoint(*this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveJoint(*this);
}

void Joint::Changed() {
  if (rec_) rec_->dirty = true;
}

Vector3 Joint::SecondaryAxis() const { return Vector3::Up(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  Changed();
}

void Joint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigureConnectedAnchor_ = on;
  Changed();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  Changed();
}

void Joint::SetBreakForce(float force) {
  breakForce_ = force;
  Changed();
}

void Joint::SetBreakTorque(float torque) {
  breakTorque_ = torque;
  Changed();
}

void Joint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Changed();
}

}  // namespace engine
