/*
 * Looks the car up once at start and rewrites the label from it in each update; without a car or a
 * label, the update does nothing.
 */
#include "devtools/debug/DebugDistance.h"

#include <sstream>

#include "devtools/debug/DebugText.h"
#include "driving/car/Car.h"
#include "engine/ui/Text.h"

namespace devtools {

void DebugDistance::Start() { _car = SceneCar(); }

void DebugDistance::Update() {
  if (!_car || !_text) return;
  std::ostringstream text;
  text << "Dist on track:" << _car->ClosestDistance().x;
  _text->SetText(text.str());
}

}  // namespace devtools
