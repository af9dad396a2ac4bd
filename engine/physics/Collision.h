#pragma once
// What a contact callback (Component::OnCollisionEnter/Stay/Exit) receives.
//
// One Collision describes one receiver (a rigid body, or a collider without a
// body) touching one collider of the other side, over one fixed step. A body with
// several colliders touching the same collider gets one callback whose contacts
// span all of them. OnCollisionExit names the other side only: no contacts, zero
// impulse and velocity. The pointers are valid during the callback only: keep a
// Ref<T> to hold on to an object.

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;                  // world position, midway between the two surfaces
  Vector3 normal;                 // unit, pointing from the other collider towards this one
  float separation = 0.0f;        // negative while the shapes overlap
  float impulse = 0.0f;           // normal impulse at this point in the step, N s
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;     // the other collider
  Rigidbody* rigidbody = nullptr;   // its body; null for a collider without one
  GameObject* gameObject = nullptr; // the body's object, else the collider's
  std::vector<ContactPoint> contacts;
  // Sum of the normal impulses the solver applied to this side during the step,
  // over every contact point (N s, pushing this side away from the other). Divide
  // by Time::FixedDeltaTime() for the mean contact force of the step.
  Vector3 impulse;
  // The other side's linear velocity minus this side's, both as they were before
  // the step (after FixedUpdate and the forces it added), so it is the approach
  // speed of the hit, not what is left of it after the solver. A side without a
  // body counts as standing still.
  Vector3 relativeVelocity;
};

}  // namespace engine
