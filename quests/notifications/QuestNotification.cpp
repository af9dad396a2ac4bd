/*
 * Ties a subscription on the quest's progress to this object's lifetime; the shared pointer keeps
 * the quest alive until the destructor unsubscribes, so it must not be null.
 */
#include "quests/notifications/QuestNotification.h"

namespace quests {

QuestNotification::QuestNotification(std::shared_ptr<quests::Quest> quest) : m_quest(std::move(quest)) {
  m_quest->Progress().OnGoalReached += engine::Action<>::Bind(this, &QuestNotification::OnGoalReached);
}

QuestNotification::~QuestNotification() {
  m_quest->Progress().OnGoalReached -= engine::Action<>::Bind(this, &QuestNotification::OnGoalReached);
}

void QuestNotification::OnGoalReached() { OnCompleted.Invoke(m_quest); }

}  // namespace quests
