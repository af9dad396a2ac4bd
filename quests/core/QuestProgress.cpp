#include "quests/core/QuestProgress.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quests {

void QuestProgress::SetCurrentScore(int value) {
  if (m_goal < 0) {
    throw std::invalid_argument("QuestProgress: the goal " + std::to_string(m_goal) + " is below 0");
  }
  _currentProgress = std::clamp(value, 0, m_goal);
  OnProgressChanged.Invoke();
  // A change handler may have written the score meanwhile.
  if (_currentProgress >= m_goal) OnGoalReached.Invoke();
}

}  // namespace quests
