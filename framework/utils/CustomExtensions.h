#pragma once
// CustomExtensions: contacts switched off (or on again) between groups of colliders,
// as the driver figure does between its ragdoll and the car.

#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace framework {

class CustomExtensions {
 public:
  // Physics stops (ignore) or resumes reporting contacts between the two colliders.
  static void IgnoreCollision(engine::Collider* a, engine::Collider* b, bool ignore);
  // The same for every pair of a collider on an active object of a's hierarchy and
  // one on an active object of b's.
  static void IgnoreCollision(engine::GameObject* a, engine::GameObject* b, bool ignore);
  // The same for every pair of the two lists.
  static void IgnoreCollision(const std::vector<engine::Collider*>& a, const std::vector<engine::Collider*>& b,
                              bool ignore);
};

}  // namespace framework
