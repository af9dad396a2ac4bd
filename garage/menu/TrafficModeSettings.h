#pragma once
// TrafficModeSettings: the one-way / two-way switch of the ride's settings: a
// selector sits on the chosen button and an inactive background on the other. In
// multiplayer mode rides are always one-way: the switch is locked on one-way and the
// two-way button is hidden.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace garage {

class TrafficModeSettings : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> oneWay;
  engine::Ref<engine::Button> twoWay;
  engine::Ref<engine::Transform> selector;
  engine::Ref<engine::Transform> inactiveButtonBackground;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // 0 one-way, any other value two-way.
  void SelectTrafficMode(int i);
  void UpdateTrafficSettings();
};

}  // namespace garage
