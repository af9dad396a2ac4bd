/*
 * Keeps a joint's settings and its place in the physics world: enabling adds it, disabling or
 * destruction removes it. Setters store their value first and then flag the record, if there is
 * one. Those that alter the geometry go through Replaced, the break and collision settings through
 * Changed.
 */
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

// Clearing framesSet is the difference from Changed: a new anchor, axis or body makes the old
// frames wrong, while a new break force must leave them alone.
void Joint::Replaced() {
  if (!rec_) return;
  rec_->dirty = true;
  rec_->framesSet = false;
}

Vector3 Joint::SecondaryAxis() const { return Vector3::Up(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Replaced();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  Replaced();
}

void Joint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  Replaced();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigureConnectedAnchor_ = on;
  Replaced();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  Replaced();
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
