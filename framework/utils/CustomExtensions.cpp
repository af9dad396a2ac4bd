/*
 * Breaks a request down to single pairs: two objects become two collider lists, the lists become
 * pairs, and each pair goes to the physics engine.
 */
#include "framework/utils/CustomExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace framework {

void CustomExtensions::IgnoreCollision(engine::Collider* a, engine::Collider* b, bool ignore) {
  engine::Physics::IgnoreCollision(a, b, ignore);
}

void CustomExtensions::IgnoreCollision(engine::GameObject* a, engine::GameObject* b, bool ignore) {
  // A null on either side makes the call do nothing.
  if (!a || !b) return;
  IgnoreCollision(a->GetComponentsInChildren<engine::Collider>(), b->GetComponentsInChildren<engine::Collider>(),
                  ignore);
}

void CustomExtensions::IgnoreCollision(const std::vector<engine::Collider*>& a,
                                       const std::vector<engine::Collider*>& b, bool ignore) {
  // Costs one call per pair: 10 colliders against 6 make 60.
  for (engine::Collider* first : a) {
    for (engine::Collider* second : b) IgnoreCollision(first, second, ignore);
  }
}

}  // namespace framework
