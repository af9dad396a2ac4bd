#pragma once
// TrafficAmount: the traffic density slider of the ride's settings. It shows the
// stored density ("trafficAmount", 0 when none) when enabled; a change (bound to the
// slider in the scene) becomes the session's density, truncated to a whole number,
// and is stored.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace garage {

class TrafficAmount : public engine::Behaviour {
 public:
  static constexpr const char* kPrefsKey = "trafficAmount";

  engine::Ref<engine::Slider> trafficAmount;

  // The argument is not used: the slider's value is read.
  void OnValueChanged(int unused);

  void OnEnable() override;
};

}  // namespace garage
