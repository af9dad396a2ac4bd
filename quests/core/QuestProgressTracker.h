#pragma once
// QuestProgressTracker: one shared listener per kind of fact. It hears its events on
// the quest bus and moves the counters attached to it; counters do not listen
// themselves. Attach a counter with AddProgress (twice attached, it counts twice) and
// detach it with RemoveProgress.
//
// Subclasses subscribe in their constructors through Listen; every listener is
// removed from the bus when the tracker is destroyed. Both walks over the attached
// counters go from the last to the first, so a handler that detaches the counter
// being moved (a completed daily quest stops tracking) disturbs nothing still to come.

#include <functional>
#include <vector>

#include "framework/observable/ObservableList.h"
#include "quests/core/QuestProgress.h"
#include "quests/core/QuestProgressTrackerType.h"
#include "quests/events/QuestsContext.h"

namespace quests {

class QuestProgressTracker {
 public:
  QuestProgressTracker() = default;
  virtual ~QuestProgressTracker();
  QuestProgressTracker(const QuestProgressTracker&) = delete;
  QuestProgressTracker& operator=(const QuestProgressTracker&) = delete;

  // The kind of fact this tracker counts.
  virtual quests::QuestProgressTrackerType QuestProgressTrackerType() const = 0;

  void AddProgress(QuestProgress* progress);
  // Detaches the first occurrence; nothing when it is not attached.
  void RemoveProgress(QuestProgress* progress);
  // The attached counters, in the order they were attached.
  const framework::ObservableList<QuestProgress*>& Progress() const { return _progress; }

 protected:
  // Adds the amount to every attached counter (clamped at its goal).
  void IncreaseProgress(int amount);
  // Sets every attached counter for which the condition holds to the value.
  void UpdateProgressBasedOnCondition(const std::function<bool(const QuestProgress&)>& condition, int value);

  // Subscribes a member of the tracker to the bus until the tracker is destroyed.
  template <typename T, typename D>
  void Listen(D* self, void (D::*method)(const T&)) {
    auto listener = EventBus::Listener<T>::Bind(self, method);
    QuestsContext::EventBus().AddListener<T>(listener);
    m_unsubscribe.push_back([listener] { QuestsContext::EventBus().RemoveListener<T>(listener); });
  }

  // Raises every attached counter below the value to it.
  void RaiseTo(int value);
  // Calls the step for every attached counter, from the last to the first.
  void ForEachProgressFromLast(const std::function<void(QuestProgress&)>& step);

  framework::ObservableList<QuestProgress*> _progress;

 private:
  std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace quests
