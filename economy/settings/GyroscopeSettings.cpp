/*
 * Links the sensitivity slider to its stored integer, which has the opposite sign: slider 3 is
 * stored as -3. Enabling loads the slider, then subscribes; disabling unsubscribes.
 */
#include "economy/settings/GyroscopeSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace economy {

void GyroscopeSettings::Awake() {
  // A group that is already assigned is kept.
  if (!_canvasGroup) _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
}

void GyroscopeSettings::SetSensitivity(float value) {
  // The cast drops the fraction before negating, so 3.7 is stored as -3.
  engine::PlayerPrefs::SetInt(GyroscopeSensitivity, -static_cast<int>(value));
  gyroSensitivityChanged.Invoke();
}

void GyroscopeSettings::OnEnable() {
  engine::Slider* slider = gyroSensitivitySlider.Get();
  if (slider) {
    if (engine::PlayerPrefs::HasKey(GyroscopeSensitivity)) {
      slider->SetValueWithoutNotify(static_cast<float>(-engine::PlayerPrefs::GetInt(GyroscopeSensitivity, 0)));
    } else {
      slider->SetValueWithoutNotify(0.0f);
      // Reads the slider back, so the stored number matches what it really holds.
      engine::PlayerPrefs::SetInt(GyroscopeSensitivity, -static_cast<int>(slider->Value()));
    }
    if (interactableIfSelected) slider->SetInteractable(engine::PlayerPrefs::GetInt(SteeringTypeKey, 1) == 0);
    // Subscribed after the slider is filled, so only later moves reach SetSensitivity.
    slider->onValueChanged += engine::Action<float>::Bind(this, &GyroscopeSettings::SetSensitivity);
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(engine::PlayerPrefs::GetInt(SteeringTypeKey, 0) == 0 ? 1.0f : 0.0f);
  }
}

void GyroscopeSettings::OnDisable() {
  if (engine::Slider* slider = gyroSensitivitySlider.Get()) {
    slider->onValueChanged -= engine::Action<float>::Bind(this, &GyroscopeSettings::SetSensitivity);
  }
}

}  // namespace economy
