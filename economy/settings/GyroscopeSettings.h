#pragma once
// GyroscopeSettings: the tilt-steering sensitivity slider. The stored value under
// "gyroSensetivity" is minus the slider's (whole) value; the car turns it into its
// tilt sensitivity. The panel shows while tilt steering ("steeringType" 0) is chosen
// or nothing is stored, and its slider can be moved only while tilt is chosen when
// interactableIfSelected.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/events/SafeEvent.h"

namespace economy {

class GyroscopeSettings : public engine::Behaviour {
 public:
  static constexpr const char* GyroscopeSensitivity = "gyroSensetivity";
  static constexpr const char* SteeringTypeKey = "steeringType";

  engine::Ref<engine::Slider> gyroSensitivitySlider;
  bool interactableIfSelected = false;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  framework::SafeEvent<> gyroSensitivityChanged;

  // Bound to the slider's change.
  void SetSensitivity(float value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace economy
