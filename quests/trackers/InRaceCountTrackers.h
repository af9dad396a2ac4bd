#pragma once
// Per-ride counts of overtakes (kind 22) and of horn signals (kind 27): the count
// starts at 0 at every ride start; the attached counters are raised to it, so each
// keeps the best ride seen while it was attached.

#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

class OvertakingInRaceTracker : public QuestProgressTracker {
 public:
  OvertakingInRaceTracker() {
    Listen(this, &OvertakingInRaceTracker::OnOvertaking);
    Listen(this, &OvertakingInRaceTracker::OnRaceStarted);
  }
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::OvertakeTrafficInRace;
  }

 private:
  void OnOvertaking(const OvertakingEvent&) { RaiseTo(++_counter); }
  void OnRaceStarted(const PlayerStartRaceEvent&) { _counter = 0; }

  int _counter = 0;
};

class SignalInRaceTracker : public QuestProgressTracker {
 public:
  SignalInRaceTracker() {
    Listen(this, &SignalInRaceTracker::OnSignal);
    Listen(this, &SignalInRaceTracker::OnRaceStarted);
  }
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::SignalInRace;
  }

 private:
  void OnSignal(const SignalEvent&) { RaiseTo(++_counter); }
  void OnRaceStarted(const PlayerStartRaceEvent&) { _counter = 0; }

  int _counter = 0;
};

}  // namespace quests
