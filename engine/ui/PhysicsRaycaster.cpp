/*
 * Keeps enabled raycasters listed in UiSystem's state and turns a screen point into a physics hit,
 * using the camera on the same object.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void PhysicsRaycaster::OnEnable() { UiSystem::State().physicsRaycasters.emplace_back(this); }

void PhysicsRaycaster::OnDisable() {
  // Expired references are removed along with this one.
  std::erase_if(UiSystem::State().physicsRaycasters, [this](const Ref<PhysicsRaycaster>& r) { return !r || r == this; });
}

bool PhysicsRaycaster::Raycast(Vector2 screenPoint, PhysicsHit& hit) const {
  // Cleared before any early return, so a caller reusing the struct cannot read the previous hit
  // after a false result.
  hit = PhysicsHit{};
  const Camera* camera = GetComponent<Camera>();
  if (!camera || !camera->IsActiveAndEnabled()) return false;
  const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
  RaycastHit found;
  if (!Physics::Raycast(ray.origin, ray.direction, found, Physics::Infinity, eventMask_) || !found.collider) return false;
  hit.gameObject = found.collider->gameObject();
  hit.distance = found.distance;
  return true;
}

}  // namespace engine
