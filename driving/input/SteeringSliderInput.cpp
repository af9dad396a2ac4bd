/*
 * Copies the slider's value to the car's steering input while the slider is held, and otherwise
 * zeroes the input and eases the handle back. The pointer handlers only set the down flag; Update
 * does the work.
 */
#include "driving/input/SteeringSliderInput.h"

#include "driving/car/Car.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"

namespace driving {

void SteeringSliderInput::Awake() { slider = GetComponent<engine::Slider>(); }

void SteeringSliderInput::OnPointerDown(engine::PointerEventData&) { down = true; }

void SteeringSliderInput::OnPointerUp(engine::PointerEventData&) { down = false; }

void SteeringSliderInput::Restart() {
  down = false;
  Car::mobileSliderSteeringInput = 0.0f;
  if (slider) slider->SetValue(0.0f);
}

void SteeringSliderInput::Update() {
  if (!slider) return;
  if (down) {
    Car::mobileSliderSteeringInput = slider->Value();
    return;
  }
  Car::mobileSliderSteeringInput = 0.0f;
  const float value = slider->Value();
  // At 0.02 s a frame the factor is 0.2, so a value of 0.5 moves to 0.4.
  slider->SetValue(value + (0.0f - value) * engine::Mathf::Clamp01(engine::Time::DeltaTime() * 10.0f));
}

}  // namespace driving
