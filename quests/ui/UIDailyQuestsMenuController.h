#pragma once
// UIDailyQuestsMenuController: opens and closes the daily tasks screen through the
// menu's view stack; opening marks the screen as visited.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace garage {
class CanvasScreenView;
class ScreenViewManager;
}  // namespace garage

namespace quests {

class DailyQuestModel;

class UIDailyQuestsMenuController : public engine::Behaviour {
 public:
  engine::Ref<garage::ScreenViewManager> m_screenViewManager;
  engine::Ref<garage::CanvasScreenView> _dailyQuestsMenuView;

  void Show();
  void Hide();

  void Awake() override;

 private:
  DailyQuestModel* _dailyQuestModel = nullptr;
};

}  // namespace quests
