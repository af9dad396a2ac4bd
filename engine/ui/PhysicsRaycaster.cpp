#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
PhysicsRaycaster::RaycastFunction& Function() {
  static PhysicsRaycaster::RaycastFunction fn;
  return fn;
}
}  // namespace

void PhysicsRaycaster::SetRaycast(RaycastFunction raycast) { Function() = std::move(raycast); }
bool PhysicsRaycaster::HasRaycast() { return static_cast<bool>(Function()); }

bool PhysicsRaycaster::Raycast(Vector2 screenPoint, PhysicsHit& hit) {
  hit = PhysicsHit{};
  if (!Function()) return false;
  bool found = false;
  try {
    found = Function()(gameObject(), screenPoint, eventMask_, hit);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  if (!found || !hit.gameObject) hit = PhysicsHit{};
  return hit.gameObject != nullptr;
}

}  // namespace engine
