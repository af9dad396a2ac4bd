#pragma once
// QuestClaimStatus: whether a quest's reward was claimed; OnClaimed is raised once,
// when it becomes claimed.

#include "engine/core/Event.h"

namespace quests {

class QuestClaimStatus {
 public:
  bool IsClaimed() const { return _isClaimed; }
  void SetIsClaimed(bool claimed) { _isClaimed = claimed; }
  void MarkIsClaimed() {
    if (_isClaimed) return;
    _isClaimed = true;
    OnClaimed.Invoke();
  }

  engine::Event<> OnClaimed;

 private:
  bool _isClaimed = false;
};

}  // namespace quests
