/*
 * Counts events of one type for the quests. The template ties a subscription to a filter: its
 * constructor stores the condition and the kind, then every event of type T goes through OnEvent,
 * which asks the condition and passes a 1 on to the base class. The concrete classes at the end
 * fix T and inherit the constructor, so the kind and an optional condition come from the code that
 * creates them.
 */
#pragma once
// EventBusProgressTracker<T>: adds 1 to every attached counter for each event of type
// T that meets its condition (every event, unless told otherwise). The concrete kinds
// below only name their event type.

#include <functional>

#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

template <typename T>
class EventBusProgressTracker : public QuestProgressTracker {
 public:
  using Condition = std::function<bool(const T&)>;
  // Serves both as the default argument and as the replacement for an empty condition.
  static bool TrueCondition(const T&) { return true; }

  // An empty std::function throws std::bad_function_call when it is called, so one passed in is
  // replaced here and OnEvent can call _condition without a check.
  explicit EventBusProgressTracker(quests::QuestProgressTrackerType type, Condition condition = TrueCondition)
      : _condition(condition ? std::move(condition) : Condition(TrueCondition)), m_type(type) {
    // Comes after the members are set, so the condition is ready before the first event. Listen is
    // given no event type by name; it follows from the parameter of OnEvent.
    Listen(this, &EventBusProgressTracker::OnEvent);
  }

  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  // The condition is asked once per event, not once per counter, so either all attached counters
  // are offered the step or none is.
  void OnEvent(const T& event) {
    if (_condition(event)) IncreaseProgress(1);
  }

  Condition _condition;
  // Kept as a value because T does not settle the kind: two trackers of the same event may report
  // different kinds.
  quests::QuestProgressTrackerType m_type;
};

// The inherited constructor keeps its default argument, so a tracker built with a kind alone
// counts every BonusEvent.
class CollectAnyBonusesTracker : public EventBusProgressTracker<BonusEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class OvertakingTracker : public EventBusProgressTracker<OvertakingEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class BuyCarTracker : public EventBusProgressTracker<BuyCarEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class RentCarTracker : public EventBusProgressTracker<RentCarEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class RepaintCarTracker : public EventBusProgressTracker<RepaintCarEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class RepaintInteriorCarTracker : public EventBusProgressTracker<RepaintInteriorCarEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class RepaintCarRimsTracker : public EventBusProgressTracker<RepaintCarRimsEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};
class ChangeSkinTracker : public EventBusProgressTracker<ChangeSkinEvent> {
  using EventBusProgressTracker::EventBusProgressTracker;
};

}  // namespace quests
