/*
 * Turns presses on a button into the player car's static inputs, with the object's name choosing
 * the input. Pointer down, pointer up and disabling all go through Press, which keeps pressed_ in
 * step.
 */
#include "driving/input/InputTouch.h"

#include "driving/car/Car.h"

namespace driving {

void InputTouch::OnPointerDown(engine::PointerEventData&) { Press(true); }

void InputTouch::OnPointerUp(engine::PointerEventData&) { Press(false); }

void InputTouch::OnDisable() {
  // Only a held button lets go, so disabling an idle one leaves the car's inputs alone.
  if (pressed_) Press(false);
}

void InputTouch::Press(bool down) {
  pressed_ = down;
  const std::string& name = Name();
  if (name == "Gas") {
    Car::mobileGas = down ? 1.0f : 0.0f;
  } else if (name == "Brake") {
    Car::mobileBrake = down ? -1.0f : 0.0f;
  } else if (name == "Left") {
    Car::mobileLeft = down ? -1.0f : 0.0f;
  } else if (name == "Right") {
    Car::mobileRight = down ? 1.0f : 0.0f;
  } else if (name == "headlightButton") {
    Car::horn = down;
    if (down) Car::blink = true;
  } else if (name == "handbrakeButton") {
    Car::handbrake = down;
  }
}

}  // namespace driving
