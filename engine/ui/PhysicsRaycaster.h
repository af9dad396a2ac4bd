#pragma once
// PhysicsRaycaster: lets taps that miss every canvas reach 3D colliders. Put it on
// a camera's object: a tap casts a ray from that camera through the tap's screen
// point (Physics::Raycast, colliders on the layers of EventMask, triggers as the
// physics settings say) and hits the collider's object.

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
  int EventMask() const { return eventMask_; }
  void SetEventMask(int mask) { eventMask_ = mask; }

  // False (hit zeroed) when nothing is hit or there is no camera on the object.
  bool Raycast(Vector2 screenPoint, PhysicsHit& hit) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int eventMask_ = -1;
};

}  // namespace engine
