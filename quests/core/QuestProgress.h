#pragma once
// QuestProgress: a quest's counter, a current score towards a goal. Writing the score
// clamps it to [0, Goal] and raises OnProgressChanged, then OnGoalReached when the
// score stands at the goal, on every write, not only the first one that reaches it.
// A goal below 0 makes every write fail with std::invalid_argument (nothing stored,
// nothing raised); catalogues drop such rows before a quest is made of them.

#include "engine/core/Event.h"

namespace quests {

class QuestProgress {
 public:
  explicit QuestProgress(int goal) : m_goal(goal) {}
  QuestProgress(const QuestProgress&) = delete;
  QuestProgress& operator=(const QuestProgress&) = delete;

  int Goal() const { return m_goal; }
  int CurrentScore() const { return _currentProgress; }
  void SetCurrentScore(int value);
  bool IsProgressReached() const { return _currentProgress >= m_goal; }

  engine::Event<> OnProgressChanged;
  engine::Event<> OnGoalReached;

 private:
  int _currentProgress = 0;
  int m_goal;
};

}  // namespace quests
