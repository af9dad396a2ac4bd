/*
 * Mirrors a quest's values into plain fields; only the score follows later changes, through an
 * event subscription held from Start to OnDestroy.
 */
#include "quests/core/QuestComponent.h"

namespace quests {

// The quest has to be set before this runs; without one the fields keep their defaults.
void QuestComponent::Start() {
  if (!_quest) return;
  _id = _quest->ID();
  _description = _quest->Description();
  _currentProgress = _quest->Progress().CurrentScore();
  _targetProgress = _quest->Progress().Goal();
  _questProgressTrackerType = _quest->ProgressTracker().QuestProgressTrackerType();
  _quest->Progress().OnProgressChanged += engine::Action<>::Bind(this, &QuestComponent::OnProgressChanged);
  m_subscribed = true;
}

void QuestComponent::OnDestroy() {
  if (_quest && m_subscribed) {
    _quest->Progress().OnProgressChanged -= engine::Action<>::Bind(this, &QuestComponent::OnProgressChanged);
  }
  m_subscribed = false;
}

void QuestComponent::OnProgressChanged() { _currentProgress = _quest->Progress().CurrentScore(); }

}  // namespace quests
