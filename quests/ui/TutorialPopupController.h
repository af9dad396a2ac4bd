#pragma once
// TutorialPopupController: at each menu start, until the daily tasks screen has been
// opened once, shows the popup that invites the player there. Its open button opens
// the screen (which marks it visited) and closes the popup; its close button closes it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace quests {

class DailyQuestModel;
class TutorialPopupView;
class UIDailyQuestsMenuController;

class TutorialPopupController : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _openButton;
  engine::Ref<TutorialPopupView> _view;
  engine::Ref<UIDailyQuestsMenuController> _dailyQuestsMenuController;

  void Open();
  void Close();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  DailyQuestModel* _dailyQuestModel = nullptr;
};

}  // namespace quests
