#pragma once
// NotificationManager: the queue of quest toasts. Each quest handed to AddQuest is
// watched; whenever it reaches its goal it joins the back of the queue, and the toasts
// show one after another with DELAY_BETWEEN_SHOWS seconds of real time between them.
// Initialize makes the toast view from the template "Notification", kept across
// scene loads.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "quests/notifications/Notification.h"
#include "quests/notifications/QuestNotification.h"

namespace quests {

class NotificationManager : public engine::Behaviour {
 public:
  static constexpr float DELAY_BETWEEN_SHOWS = 0.5f;

  void Initialize();
  void AddQuest(const std::shared_ptr<Quest>& quest);
  // Stops watching the quest (its first watch); nothing when it is not watched.
  void RemoveQuest(const Quest& quest);

  Notification* notification() const { return _notification.Get(); }
  std::size_t WatchedCount() const { return _quests.size(); }
  std::size_t QueuedCount() const { return _questsNotification.size(); }
  bool IsShowing() const { return _routine.IsRunning(); }

  void OnDestroy() override;

 private:
  void OnQuestCompleted(const std::shared_ptr<Quest>& quest);
  engine::Routine ShowNotifications();

  engine::Ref<Notification> _notification;
  std::vector<std::unique_ptr<QuestNotification>> _quests;
  std::deque<std::shared_ptr<Quest>> _questsNotification;
  engine::RoutineHandle _routine;
};

}  // namespace quests
