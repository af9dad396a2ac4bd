/*
 * A press turns the car's position into a distance along the road, that distance into a point
 * index, and restarts the car at that index plus the step. Without a car, traffic or a path the
 * press does nothing.
 */
#include "devtools/debug/DebugButtonJumpOnWay.h"

#include "devtools/debug/DebugText.h"
#include "driving/car/Car.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace devtools {

void DebugButtonJumpOnWay::Awake() {
  UIButtonBase::Awake();
  gameObject()->SetActive(false);
}

void DebugButtonJumpOnWay::ButtonPressed() {
  driving::Car* car = SceneCar();
  auto* traffic = engine::Object::FindObjectOfType<driving::Traffic>();
  if (!car || !traffic || !traffic->path) return;
  driving::VertexPath& path = traffic->path->Path();
  const float distance = path.GetClosestDistance(car->transform()->Position(), -1, false).x;
  const int index = path.GetClosestIndexAtDistance(distance);
  engine::Debug::Log("<color=black>index=" + std::to_string(index) + "</color>");
  // With the car at index 40 and the default step of 100, the restart gets index 140.
  car->Restart(-1.0f, false, false, index + _step);
}

}  // namespace devtools
