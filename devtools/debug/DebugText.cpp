/*
 * Picks the car the debug controls act on; the current player is tried first, which spares a
 * search of the scene.
 */
#include "devtools/debug/DebugText.h"

#include "driving/car/Car.h"
#include "engine/core/GameObject.h"

namespace devtools {

driving::Car* SceneCar() {
  if (driving::Car::player) return driving::Car::player.Get();
  return engine::Object::FindObjectOfType<driving::Car>();
}

}  // namespace devtools
