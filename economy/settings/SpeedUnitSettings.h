#pragma once
// SpeedUnitSettings: the speed-unit slider (0 metric, 1 imperial). It shows the
// chosen unit (metric before any choice) and stores the unit the player slides to.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace economy {

class SpeedUnitSettings : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSliderChanged(float value);
};

}  // namespace economy
