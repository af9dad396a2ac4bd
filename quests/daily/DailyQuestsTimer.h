#pragma once
// DailyQuestsTimer: the end of the daily quests' day. While enabled it compares the
// target with the local clock each frame; once the target is reached it disables
// itself and raises OnTimeOver, so it fires once per activation.

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"

namespace quests {

class DailyQuestsTimer : public engine::Behaviour {
 public:
  void SetTargetDateTime(engine::DateTime target) { _targetDateTime = target; }
  engine::DateTime TargetDateTime() const { return _targetDateTime; }
  void ActivateTimer() { SetEnabled(true); }
  void DeactivateTimer() { SetEnabled(false); }
  // Target minus now; negative once the target has passed.
  engine::TimeSpan GetTimeLeft() const { return _targetDateTime - engine::DateTime::Now(); }

  engine::Event<> OnTimeOver;

  void Update() override;

 private:
  engine::DateTime _targetDateTime;
};

}  // namespace quests
