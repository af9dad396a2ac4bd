/*
 * Shows one of two objects by a slider's value, following its change event while enabled.
 */
#include "garage/ui/widgets/SliderToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace garage {

void SliderToggle::OnEnable() {
  if (!slider) return;
  // Applied by hand first, because subscribing alone would leave both objects as they were until
  // the slider's next change.
  OnValueChanged(slider->Value());
  slider->onValueChanged += engine::Action<float>::Bind(this, &SliderToggle::OnValueChanged);
}

void SliderToggle::OnDisable() {
  if (slider) slider->onValueChanged -= engine::Action<float>::Bind(this, &SliderToggle::OnValueChanged);
}

void SliderToggle::OnValueChanged(float value) {
  const bool left = value > 0.5f;
  if (toggleLeft) toggleLeft->SetActive(left);
  if (toggleRight) toggleRight->SetActive(!left);
}

}  // namespace garage
