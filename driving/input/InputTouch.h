#pragma once
// InputTouch: an on-screen driving button. What it does is told by its object's
// name; while pressed it holds the matching input of the player car:
//   "Gas"             Car::mobileGas 1 (0 when released)
//   "Brake"           Car::mobileBrake -1
//   "Left"            Car::mobileLeft -1
//   "Right"           Car::mobileRight 1
//   "headlightButton" Car::horn while held; Car::blink set at the press (the car
//                     clears it once it has flashed the lights)
//   "handbrakeButton" Car::handbrake while held
// Any other name does nothing. A button switched off while held lets go of its input.

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace driving {

class InputTouch : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Press(bool down);
  bool pressed_ = false;
};

}  // namespace driving
