/*
 * Connects the popup's two buttons to its view and to the daily tasks menu. Awake stores the model
 * and binds the clicks, Start uses that stored model to decide whether the popup appears, and
 * OnDestroy removes the bindings.
 */
#include "quests/ui/TutorialPopupController.h"

#include "engine/ui/Button.h"
#include "framework/context/GameContext.h"
#include "quests/daily/DailyQuestModel.h"
#include "quests/ui/TutorialPopupView.h"
#include "quests/ui/UIDailyQuestsMenuController.h"

namespace quests {

void TutorialPopupController::Awake() {
  _dailyQuestModel = framework::GameContext::DailyQuestModel();
  if (_closeButton) _closeButton->onClick += engine::Action<>::Bind(this, &TutorialPopupController::Close);
  if (_openButton) _openButton->onClick += engine::Action<>::Bind(this, &TutorialPopupController::Open);
}

void TutorialPopupController::OnDestroy() {
  if (_closeButton) _closeButton->onClick -= engine::Action<>::Bind(this, &TutorialPopupController::Close);
  if (_openButton) _openButton->onClick -= engine::Action<>::Bind(this, &TutorialPopupController::Open);
}

// The model pointer is checked before it is asked, and nothing is shown if the view is not set.
void TutorialPopupController::Start() {
  if (framework::GameContext::IsDailyQuestModel(_dailyQuestModel) && _dailyQuestModel->IsNeedToShowTutorialPopup() &&
      _view) {
    _view->Show();
  }
}

// The popup closes even when no menu controller is set.
void TutorialPopupController::Open() {
  if (_dailyQuestsMenuController) _dailyQuestsMenuController->Show();
  Close();
}

void TutorialPopupController::Close() {
  if (_view) _view->Hide();
}

}  // namespace quests
