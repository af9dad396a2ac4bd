/*
 * Each press flips the flag on the car itself and then redraws the label from the car, so the
 * button keeps no state of its own.
 */
#include "devtools/debug/DebugButtonGODMOD.h"

#include "devtools/debug/DebugText.h"
#include "driving/car/Car.h"
#include "engine/ui/Text.h"

namespace devtools {

void DebugButtonGODMOD::Start() { ShowLabel(); }

void DebugButtonGODMOD::ButtonPressed() {
  driving::Car* car = SceneCar();
  if (car) car->SetGod(!car->God());
  ShowLabel();
}

void DebugButtonGODMOD::ShowLabel() {
  driving::Car* car = SceneCar();
  // Without a car the label reads "God:False".
  if (_text) _text->SetText("God:" + BoolText(car && car->God()));
}

}  // namespace devtools
