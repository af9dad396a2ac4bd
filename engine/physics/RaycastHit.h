#pragma once
// The first hit of a ray or a shape cast (Physics::Raycast, Physics::BoxCast).

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Whether a query sees trigger colliders: as Physics::QueriesHitTriggers() says,
// never, or always.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  Collider* collider = nullptr;     // valid during the current call only
  Rigidbody* rigidbody = nullptr;   // the collider's body, or null
  GameObject* gameObject = nullptr; // the body's object, else the collider's
  Vector3 point;                    // world point of the hit
  Vector3 normal;                   // surface normal there, unit
  float distance = 0.0f;            // along the direction: from the origin to the point (rays) or how far the shape travelled (casts)
};

}  // namespace engine
