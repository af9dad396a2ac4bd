#pragma once
// TimerManager: the daily quests' end-of-day timer on the persistent object
// "[DailyQuestsTimer]" (made disabled by Initialize); StartTimer sets the target and
// enables it; its OnTimeOver is the timer's.

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "quests/daily/DailyQuestsTimer.h"

namespace quests {

class TimerManager {
 public:
  static constexpr const char* kObjectName = "[DailyQuestsTimer]";

  TimerManager() = default;
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;
  ~TimerManager();

  void Initialize();
  void StartTimer(engine::DateTime target);
  // Without a timer, the span to the target it was last given.
  engine::TimeSpan GetTimeLeft() const;
  DailyQuestsTimer* timer() const { return _timer.Get(); }

  engine::Event<> OnTimeOver;

 private:
  void OnTimerOver() { OnTimeOver.Invoke(); }

  engine::Ref<DailyQuestsTimer> _timer;
  engine::DateTime m_target;
};

}  // namespace quests
