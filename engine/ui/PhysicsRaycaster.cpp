#include "engine/ui/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void PhysicsRaycaster::SetRaycast(RaycastFunction raycast) { UiSystem::State().physicsRaycast = std::move(raycast); }
bool PhysicsRaycaster::HasRaycast() { return static_cast<bool>(UiSystem::State().physicsRaycast); }

void PhysicsRaycaster::OnEnable() { UiSystem::State().physicsRaycasters.emplace_back(this); }

void PhysicsRaycaster::OnDisable() {
  std::erase_if(UiSystem::State().physicsRaycasters, [this](const Ref<PhysicsRaycaster>& r) { return !r || r == this; });
}

bool PhysicsRaycaster::Raycast(Vector2 screenPoint, PhysicsHit& hit) {
  hit = PhysicsHit{};
  const RaycastFunction& cast = UiSystem::State().physicsRaycast;
  if (!cast) return false;
  bool found = false;
  try {
    found = cast(gameObject(), screenPoint, eventMask_, hit);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  if (!found || !hit.gameObject) hit = PhysicsHit{};
  return hit.gameObject != nullptr;
}

}  // namespace engine
