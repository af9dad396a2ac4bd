/*
 * Connects watched quests to the single toast view. A completed quest enters a queue, and one
 * routine drains it, waiting for each toast to finish before taking the next. Call Initialize
 * first: without a view, completions still leave the queue, but nothing is shown.
 */
#include "quests/notifications/NotificationManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace quests {

namespace {
using Completed = engine::Action<const std::shared_ptr<Quest>&>;
}

void NotificationManager::Initialize() {
  Notification::RegisterTemplate();
  engine::GameObject* toast = engine::Resources::Instantiate(Notification::kTemplatePath);
  _notification = toast ? toast->GetComponent<Notification>() : nullptr;
  if (!_notification) {
    engine::Debug::LogError("NotificationManager: the template Notification has no Notification at its root");
    return;
  }
  engine::Object::DontDestroyOnLoad(toast);
}

// A null quest is ignored. Duplicates are not checked: a quest added twice has two watches and
// needs two removals.
void NotificationManager::AddQuest(const std::shared_ptr<Quest>& quest) {
  if (!quest) return;
  auto watch = std::make_unique<QuestNotification>(quest);
  watch->OnCompleted += Completed::Bind(this, &NotificationManager::OnQuestCompleted);
  _quests.push_back(std::move(watch));
}

void NotificationManager::RemoveQuest(const Quest& quest) {
  for (auto it = _quests.begin(); it != _quests.end(); ++it) {
    // Matched by address, so an equal copy of the quest is not found.
    if ((*it)->Quest().get() == &quest) {
      (*it)->OnCompleted -= Completed::Bind(this, &NotificationManager::OnQuestCompleted);
      _quests.erase(it);
      return;
    }
  }
}

void NotificationManager::OnDestroy() {
  _quests.clear();
  _questsNotification.clear();
}

void NotificationManager::OnQuestCompleted(const std::shared_ptr<Quest>& quest) {
  _questsNotification.push_back(quest);
  // A running routine picks the new quest up in its own loop; a second one would cut off the toast
  // on screen.
  if (!_routine.IsRunning()) _routine = StartRoutine(ShowNotifications());
}

engine::Routine NotificationManager::ShowNotifications() {
  while (!_questsNotification.empty()) {
    // The copy keeps the quest alive once it is popped, and QueuedCount no longer includes the
    // quest being shown.
    std::shared_ptr<Quest> quest = _questsNotification.front();
    _questsNotification.pop_front();
    if (Notification* view = _notification.Get()) {
      engine::Sequence shown = view->Show(quest->Description());
      // A named wait: a temporary awaitable holding captures is not safe with every compiler.
      const engine::WaitWhile showing([shown] { return shown.IsActive(); });
      co_await showing;
    }
    // Also runs after the last toast, so IsShowing stays true for that half second and a quest
    // completed meanwhile still keeps its distance.
    co_await engine::WaitForSecondsRealtime(DELAY_BETWEEN_SHOWS);
  }
  _routine = {};
}

}  // namespace quests
