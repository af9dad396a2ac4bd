/*
 * Moves the attached counters when a subclass reports a fact. Both ways of moving them, adding and
 * conditional setting, go through one backward walk that tolerates handlers detaching counters
 * midway.
 */
#include "quests/core/QuestProgressTracker.h"

#include <algorithm>
#include <climits>

namespace quests {

QuestProgressTracker::~QuestProgressTracker() {
  // The listeners are bound to this object, so the bus must drop them before it is gone.
  for (auto& unsubscribe : m_unsubscribe) unsubscribe();
}

void QuestProgressTracker::AddProgress(QuestProgress* progress) { _progress.Add(progress); }

void QuestProgressTracker::RemoveProgress(QuestProgress* progress) { _progress.Remove(progress); }

void QuestProgressTracker::ForEachProgressFromLast(const std::function<void(QuestProgress&)>& step) {
  for (int i = _progress.Count() - 1; i >= 0; --i) {
    // A handler may have detached more than the counter it was called for.
    if (i >= _progress.Count()) {
      // The loop's own decrement follows: with 2 counters left, i becomes 2 and then 1, the last
      // one.
      i = _progress.Count();
      continue;
    }
    step(*_progress[i]);
  }
}

void QuestProgressTracker::IncreaseProgress(int amount) {
  ForEachProgressFromLast([amount](QuestProgress& progress) {
    // Saturates instead of wrapping; the setter clamps to the goal.
    const long long sum = static_cast<long long>(progress.CurrentScore()) + amount;
    progress.SetCurrentScore(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
  });
}

void QuestProgressTracker::UpdateProgressBasedOnCondition(const std::function<bool(const QuestProgress&)>& condition,
                                                          int value) {
  ForEachProgressFromLast([&](QuestProgress& progress) {
    if (condition(progress)) progress.SetCurrentScore(value);
  });
}

// A score of 5 stays when the value is 3, and an equal score is not rewritten, so it raises no
// events.
void QuestProgressTracker::RaiseTo(int value) {
  UpdateProgressBasedOnCondition([value](const QuestProgress& p) { return p.CurrentScore() < value; }, value);
}

}  // namespace quests
