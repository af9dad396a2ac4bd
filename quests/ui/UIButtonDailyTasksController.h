#pragma once
// UIButtonDailyTasksController: fills the daily-tasks button from the model while it
// is enabled (again on each new day, swapped task and unlocked reward) and runs its
// countdown each frame. A click opens the daily tasks screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace quests {

class DailyQuest;
class DailyQuestModel;
class UIButtonDailyTasksView;
class UIDailyQuestsMenuController;

class UIButtonDailyTasksController : public engine::Behaviour {
 public:
  static constexpr int kTasksShown = 5;

  engine::Ref<UIButtonDailyTasksView> _uIButtonDailyTasks;
  engine::Ref<UIDailyQuestsMenuController> _menuController;

  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnClicked();
  void OnQuestReplaced(int, const std::shared_ptr<DailyQuest>&) { Refresh(); }

  DailyQuestModel* _dailyQuestModel = nullptr;
};

}  // namespace quests
