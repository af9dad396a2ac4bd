/*
 * Turns each pointer press and release into its own bus event, within the callback; no state is
 * kept, so pairs are not checked.
 */
#include "quests/events/GasButtonPressedEventSender.h"

#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace quests {

void GasButtonPressedEventSender::OnPointerDown(engine::PointerEventData&) {
  QuestsContext::EventBus().Invoke(GasButtonPressed(true));
}

void GasButtonPressedEventSender::OnPointerUp(engine::PointerEventData&) {
  QuestsContext::EventBus().Invoke(GasButtonPressed(false));
}

}  // namespace quests
