/*
 * Turns a passed deadline into one OnTimeOver event.
 */
#include "quests/daily/DailyQuestsTimer.h"

namespace quests {

void DailyQuestsTimer::Update() {
  if (GetTimeLeft() > engine::TimeSpan::Zero) return;
  // Disabling comes before the event, so a handler that activates the timer again for the next day
  // leaves it enabled.
  DeactivateTimer();
  OnTimeOver.Invoke();
}

}  // namespace quests
