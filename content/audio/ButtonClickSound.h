#pragma once
// ButtonClickSound: a click on its object plays the project's button click sound
// (WYNSettingsData::click_btn_sound, also during a game pause) and gives a short
// vibration.

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace content {

class ButtonClickSound : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr int kVibrationMs = 20;

  void OnPointerClick(engine::PointerEventData& data) override;
  // What a click does, for buttons that handle their clicks themselves.
  static void Click();
};

}  // namespace content
