#pragma once
// QuestProgressTrackerHolder: a full set of trackers, one per registered kind, each
// listening on the quest bus for as long as it lives. A kind is looked up as the first
// tracker registered for it; kinds without one get the holder's shared empty tracker.

#include <memory>
#include <vector>

#include "quests/core/EmptyProgressTracker.h"
#include "quests/core/QuestProgressTracker.h"

namespace quests {

class QuestProgressTrackerHolder {
 public:
  QuestProgressTrackerHolder();
  QuestProgressTrackerHolder(const QuestProgressTrackerHolder&) = delete;
  QuestProgressTrackerHolder& operator=(const QuestProgressTrackerHolder&) = delete;

  std::shared_ptr<QuestProgressTracker> GetProgressTrackerOrEmpty(QuestProgressTrackerType type) const;
  // The trackers in registration order.
  const std::vector<std::shared_ptr<QuestProgressTracker>>& ProgressTrackers() const { return _progressTrackers; }

 private:
  std::shared_ptr<EmptyProgressTracker> _emptyProgressTracker;
  std::vector<std::shared_ptr<QuestProgressTracker>> _progressTrackers;
};

}  // namespace quests
