/*
 * Feeds the menu's daily tasks button from the quest model. Model events and clicks lead to
 * Refresh, which rewrites everything but the countdown; Update writes the countdown each frame.
 * OnEnable fetches the model and binds the handlers, and OnDisable must remove the same ones.
 */
#include "quests/ui/UIButtonDailyTasksController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/localization/LocalizationManager.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "framework/context/GameContext.h"
#include "quests/daily/DailyQuestModel.h"
#include "quests/rewards/Reward.h"
#include "quests/ui/UIButtonDailyTasksView.h"
#include "quests/ui/UIDailyQuestsMenuController.h"

namespace quests {

using QuestReplaced = engine::Action<int, const std::shared_ptr<DailyQuest>&>;

// The model is fetched again at each enable. Without one nothing is bound, and Refresh and Update
// return early.
void UIButtonDailyTasksController::OnEnable() {
  _dailyQuestModel = framework::GameContext::DailyQuestModel();
  if (!_dailyQuestModel) return;
  Refresh();
  if (UIButtonDailyTasksView* view = _uIButtonDailyTasks.Get()) {
    view->OnButtonDailyTasksClicked += engine::Action<>::Bind(this, &UIButtonDailyTasksController::OnClicked);
  }
  _dailyQuestModel->OnDayUpdated += engine::Action<>::Bind(this, &UIButtonDailyTasksController::Refresh);
  _dailyQuestModel->OnQuestReplaced += QuestReplaced::Bind(this, &UIButtonDailyTasksController::OnQuestReplaced);
  _dailyQuestModel->OnRewardUnlocked += engine::Action<>::Bind(this, &UIButtonDailyTasksController::Refresh);
}

void UIButtonDailyTasksController::OnDisable() {
  // The click handler sits on the view, so it is removed before the model check and goes even when
  // the model is no longer current.
  if (UIButtonDailyTasksView* view = _uIButtonDailyTasks.Get()) {
    view->OnButtonDailyTasksClicked -= engine::Action<>::Bind(this, &UIButtonDailyTasksController::OnClicked);
  }
  if (!framework::GameContext::IsDailyQuestModel(_dailyQuestModel)) return;
  _dailyQuestModel->OnDayUpdated -= engine::Action<>::Bind(this, &UIButtonDailyTasksController::Refresh);
  _dailyQuestModel->OnQuestReplaced -= QuestReplaced::Bind(this, &UIButtonDailyTasksController::OnQuestReplaced);
  _dailyQuestModel->OnRewardUnlocked -= engine::Action<>::Bind(this, &UIButtonDailyTasksController::Refresh);
}

// The remaining count and the bar are both measured against kTasksShown: with 3 done, the text
// ends in 2 and the bar gets 0.6. More than 5 done still shows 0 left.
void UIButtonDailyTasksController::Refresh() {
  UIButtonDailyTasksView* view = _uIButtonDailyTasks.Get();
  DailyQuestModel* model = _dailyQuestModel;
  if (!view || !framework::GameContext::IsDailyQuestModel(model)) return;
  const int done = model->CompletedQuestsCount();
  Reward* reward = model->Reward();
  const bool canClaim = model->IsRewardCanBeClaimed();
  // The OK state covers a reward that is ready as well as one already claimed. The marker shows
  // while a reward is ready, or until the button's first click.
  view->SetDayNumber(std::to_string(model->Day()))
      .SetHeader(reward ? reward->GetLocalizedDescription() : std::string())
      .SetMainText(content::LocalizationManager::GetString("Complete_tasks") + "  " +
                   std::to_string(std::max(0, kTasksShown - done)))
      .SetProgress(static_cast<float>(done) / static_cast<float>(kTasksShown))
      .SetEnableOK(canClaim || model->IsRewardClaimed())
      .SetEnableMarker(canClaim || !view->IsOpenedOncePerSession);
}

void UIButtonDailyTasksController::Update() {
  UIButtonDailyTasksView* view = _uIButtonDailyTasks.Get();
  if (!view || !framework::GameContext::IsDailyQuestModel(_dailyQuestModel)) return;
  view->SetTimer(_dailyQuestModel->GetTimeLeft().ToString("hh\\:mm\\:ss"));
}

// The view sets IsOpenedOncePerSession before raising the click, so this Refresh already hides the
// marker unless a reward is waiting. The click is reported even without a menu controller.
void UIButtonDailyTasksController::OnClicked() {
  Refresh();
  if (_menuController) _menuController->Show();
  economy::PlayerAnalytics::SendDailyTasksClick();
}

}  // namespace quests
