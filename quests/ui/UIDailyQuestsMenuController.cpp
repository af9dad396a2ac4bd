/*
 * Fetches the daily quest model once on waking, then moves the menu's view stack to the daily
 * tasks view or back to the view before it. Marking the visit needs the model check to pass; the
 * transition does not.
 */
#include "quests/ui/UIDailyQuestsMenuController.h"

#include "framework/context/GameContext.h"
#include "garage/views/CanvasScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "quests/daily/DailyQuestModel.h"

namespace quests {

void UIDailyQuestsMenuController::Awake() { _dailyQuestModel = framework::GameContext::DailyQuestModel(); }

void UIDailyQuestsMenuController::Show() {
  if (framework::GameContext::IsDailyQuestModel(_dailyQuestModel)) _dailyQuestModel->MarkDailyTaskWindowAsVisited();
  if (m_screenViewManager) m_screenViewManager->TransitionTo(_dailyQuestsMenuView.Get());
}

void UIDailyQuestsMenuController::Hide() {
  if (m_screenViewManager) m_screenViewManager->TransitionToPrevious();
}

}  // namespace quests
