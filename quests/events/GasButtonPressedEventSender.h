#pragma once
// GasButtonPressedEventSender: on the race HUD's gas pedal, tells the quests when the
// pedal is pressed (GasButtonPressed true) and released (false). Other ways of
// accelerating publish nothing.

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace quests {

class GasButtonPressedEventSender : public engine::Behaviour,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace quests
