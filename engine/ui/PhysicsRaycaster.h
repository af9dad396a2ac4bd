#pragma once
// PhysicsRaycaster: lets taps that miss every canvas reach 3D colliders. Put it on
// the camera's object; the physics module installs the ray cast itself through
// SetRaycast when it starts in an engine run (until it does, nothing is hit; the
// engine's shut-down forgets it). The answer is the collider's game object and the
// distance along the ray.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PhysicsHit {
  GameObject* gameObject = nullptr;
  float distance = 0.0f;
};

class PhysicsRaycaster : public Behaviour {
 public:
  // (camera object, screen point, layer mask, hit out) -> whether something was hit.
  using RaycastFunction = std::function<bool(GameObject* camera, Vector2 screenPoint, int layerMask, PhysicsHit& hit)>;
  static void SetRaycast(RaycastFunction raycast);
  static bool HasRaycast();

  int EventMask() const { return eventMask_; }
  void SetEventMask(int mask) { eventMask_ = mask; }

  // Casts through this camera; false (hit zeroed) when nothing is hit or no cast is installed.
  bool Raycast(Vector2 screenPoint, PhysicsHit& hit);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int eventMask_ = -1;
};

}  // namespace engine
