/*
 * Keeps a body's settings and passes them on to its Bullet body while rec_ is set, that is, while
 * the body is in the physics world. Without rec_, setters store their values, and the velocities
 * live in velocity_ and angularVelocity_. Changes take one of three routes: straight to the Bullet
 * body (velocities, forces), through PhysicsWorld::ApplySettings (gravity, drag, constraints,
 * sleep threshold), or by setting shapeDirty, which leaves centre of mass and inertia to a later
 * sync. Pose writes go to the transform, while a kinematic MovePosition or MoveRotation only
 * leaves a target in rec_.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

Rigidbody::~Rigidbody() {
  // OnDisable may have removed the body already, so RemoveBody has to accept one that is not in
  // the world. The world may be gone by now, hence the null test.
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // The floor keeps mass_ usable as a divisor, and Bullet would take a mass of 0 to mean a static
  // body.
  mass = std::max(mass, 1e-7f);
  // The ratio below needs the old mass_, so mass_ is assigned last: going from 2 to 6 triples the
  // inertia. A kinematic body just stores its mass.
  if (rec_ && !isKinematic_) {
    // Forces added before the next step already see the new mass; the inertia is
    // worked out again at the next sync.
    rec_->appliedInertia *= mass / mass_;
    rec_->rb->setMassProps(mass, rec_->appliedInertia);
    // setMassProps changes only the local inverse inertia; the world-space tensor that torques use
    // has to be refreshed from it.
    rec_->rb->updateInertiaTensor();
  }
  mass_ = mass;
  if (rec_) rec_->shapeDirty = true;
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (rec_) PhysicsWorld::Existing()->ApplySettings(*rec_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the current mode again must not clear the velocities.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  velocity_ = angularVelocity_ = Vector3::Zero();
  if (rec_) PhysicsWorld::Existing()->SetKinematic(*rec_, kinematic);
}

Vector3 Rigidbody::Velocity() const { return rec_ ? FromBt(rec_->rb->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (isKinematic_) return;
  if (!rec_) {
    velocity_ = velocity;
    return;
  }
  btRigidBody& rb = *rec_->rb;
  // setLinearVelocity does not apply the linear factor itself, so it is multiplied in here to keep
  // frozen axes still.
  rb.setLinearVelocity(ToBt(velocity) * rb.getLinearFactor());
  // A zero velocity leaves a sleeping body asleep; any other has to wake it, or it would stay put.
  if (velocity != Vector3::Zero()) rb.activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return rec_ ? FromBt(rec_->rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (isKinematic_) return;
  // Shortens the vector without turning it: at the default limit of 7, (0, 14, 0) becomes (0, 7,
  // 0). Clamping first covers both the stored and the applied value.
  Vector3 clamped = Vector3::ClampMagnitude(velocity, maxAngularVelocity_);
  if (!rec_) {
    angularVelocity_ = clamped;
    return;
  }
  btRigidBody& rb = *rec_->rb;
  rb.setAngularVelocity(ToBt(clamped) * rb.getAngularFactor());
  if (clamped != Vector3::Zero()) rb.activate(true);
}

void Rigidbody::SetMaxAngularVelocity(float limit) { maxAngularVelocity_ = std::max(limit, 0.0f); }

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (rec_) PhysicsWorld::Existing()->ApplySettings(*rec_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (rec_) PhysicsWorld::Existing()->ApplySettings(*rec_);
}

Vector3 Rigidbody::CenterOfMass() const {
  // A centre set by the game is returned at once, even before a sync has passed it on to the body.
  if (customCenterOfMass_) return centerOfMass_;
  return rec_ ? rec_->centerOfMass : Vector3::Zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& center) {
  customCenterOfMass_ = true;
  centerOfMass_ = center;
  if (rec_) rec_->shapeDirty = true;
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  if (rec_) rec_->shapeDirty = true;
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  // Bullet's position is current only while no transform write waits for a sync; otherwise the
  // point is worked out from the transform.
  if (rec_ && !transform()->HasChanged()) return FromBt(rec_->rb->getCenterOfMassPosition());
  return transform()->TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::InertiaTensor() const {
  if (customInertiaTensor_) return inertiaTensor_;
  return rec_ ? rec_->inertia : inertiaTensor_;
}

void Rigidbody::SetInertiaTensor(const Vector3& tensor) {
  customInertiaTensor_ = true;
  // Bullet takes a moment of 0 as infinite inertia about that axis, so each component is kept at
  // 1e-7 or more.
  inertiaTensor_ = Vector3::Max(tensor, Vector3(1e-7f, 1e-7f, 1e-7f));
  if (rec_) rec_->shapeDirty = true;
}

Quaternion Rigidbody::InertiaTensorRotation() const {
  if (customInertiaRotation_) return inertiaRotation_;
  return rec_ ? rec_->inertiaRotation : Quaternion::Identity();
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& rotation) {
  customInertiaRotation_ = true;
  inertiaRotation_ = rotation.Normalized();
  if (rec_) rec_->shapeDirty = true;
}

void Rigidbody::ResetInertiaTensor() {
  customInertiaTensor_ = customInertiaRotation_ = false;
  if (rec_) rec_->shapeDirty = true;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (rec_) PhysicsWorld::Existing()->ApplySettings(*rec_);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
  interpolation_ = interpolation;
  // Makes both poses equal, so that blending does not begin from a stale older pose.
  if (rec_) rec_->previousPose = rec_->pose;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Nothing is kept for later: a force given while the body is out of the world is lost.
  if (!rec_ || isKinematic_) return;
  btRigidBody& rb = *rec_->rb;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    // Multiplying by the mass cancels the division in the step: 3 m/s² on 2 kg becomes 6 N, which
    // again gives 3 m/s².
    case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    // Bullet applies the linear factor itself in the calls above, but not in setLinearVelocity.
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
  }
  rb.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!rec_ || isKinematic_) return;
  btRigidBody& rb = *rec_->rb;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    // The torque for a given acceleration depends on the inertia tensor, not on one mass factor,
    // so the request is summed in the record instead of being turned into a torque here.
    case ForceMode::Acceleration: rec_->pendingAngularAcceleration += t; break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

Vector3 Rigidbody::Position() const {
  // A transform write not yet synced is where the body is about to be.
  if (!rec_ || transform()->HasChanged()) return transform()->Position();
  return FromBt(PhysicsWorld::Existing()->BodyPose(*rec_).getOrigin());
}

void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(position); }

Quaternion Rigidbody::Rotation() const {
  if (!rec_ || transform()->HasChanged()) return transform()->Rotation();
  return FromBt(PhysicsWorld::Existing()->BodyPose(*rec_).getRotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

void Rigidbody::MovePosition(const Vector3& position) {
  if (!rec_ || !isKinematic_) {
    SetPosition(position);
    return;
  }
  // Only the target is recorded; a second call before the step replaces the first. Position and
  // rotation have flags of their own, so one can be moved without the other.
  rec_->movePosition = true;
  rec_->moveTargetPosition = ToBt(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!rec_ || !isKinematic_) {
    SetRotation(rotation);
    return;
  }
  rec_->moveRotation = true;
  rec_->moveTargetRotation = ToBt(rotation).normalized();
}

bool Rigidbody::IsSleeping() const { return rec_ && rec_->rb->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!rec_ || isKinematic_) return;
  btRigidBody& rb = *rec_->rb;
  // The velocities are cleared too, or the body would go on with its old motion once woken.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (rec_) rec_->rb->activate(true);
}

void Rigidbody::SetSleepThreshold(float threshold) {
  sleepThreshold_ = std::max(threshold, 0.0f);
  if (rec_) PhysicsWorld::Existing()->ApplySettings(*rec_);
}

}  // namespace engine
