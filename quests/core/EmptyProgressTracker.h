#pragma once
// EmptyProgressTracker: the tracker of kinds that count nothing; attached counters
// never move.

#include "quests/core/QuestProgressTracker.h"

namespace quests {

class EmptyProgressTracker : public QuestProgressTracker {
 public:
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::Empty;
  }
};

}  // namespace quests
