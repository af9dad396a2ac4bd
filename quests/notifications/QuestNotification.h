#pragma once
// QuestNotification: watches one quest for the toast queue and raises OnCompleted
// with it each time its goal is reached, until it is destroyed.

#include <memory>

#include "engine/core/Event.h"
#include "quests/core/Quest.h"

namespace quests {

class QuestNotification {
 public:
  explicit QuestNotification(std::shared_ptr<quests::Quest> quest);
  ~QuestNotification();
  QuestNotification(const QuestNotification&) = delete;
  QuestNotification& operator=(const QuestNotification&) = delete;

  const std::shared_ptr<quests::Quest>& Quest() const { return m_quest; }

  engine::Event<const std::shared_ptr<quests::Quest>&> OnCompleted;

 private:
  void OnGoalReached();

  std::shared_ptr<quests::Quest> m_quest;
};

}  // namespace quests
