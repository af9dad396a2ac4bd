/*
 * Enters a collider into the physics world on enable and takes it out on disable or destruction.
 * While it is in the world, rec_ points to its record, and a trigger or shape change only marks
 * that record dirty. With no record there is nothing to mark.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) {
    world->RemoveCollider(*this);
    world->ForgetCollider(GetInstanceID());
  }
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (rec_) rec_->dirty = true;
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The walk starts at the collider's own object; a Rigidbody whose rec_ is null is passed over
  // and the search goes on upwards.
  for (const Transform* t = transform(); t; t = t->Parent()) {
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->rec_) return rb;
  }
  return nullptr;
}

engine::Bounds Collider::Bounds() const {
  if (!rec_) return engine::Bounds(transform()->Position(), Vector3::Zero());
  return PhysicsWorld::Existing()->ColliderBounds(*rec_);
}

}  // namespace engine
