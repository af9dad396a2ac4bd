#include "devtools/quests/DailyQuestModelTest.h"

#include <memory>
#include <string>

#include "devtools/quests/DebugQuestCreationStrategy.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/Debug.h"
#include "framework/context/GameContext.h"
#include "quests/daily/DailyQuestModel.h"
#include "quests/daily/StandardQuestCreationStrategy.h"

namespace devtools {

void DailyQuestModelTest::ReplaceQuestForRewarded() {
  if (!_dailyQuestModel) return;
  const bool can = _dailyQuestModel->IsCanReplaceQuestForRewarded(_questReplaceID);
  engine::Debug::Log(std::string("Is Can Replace Quest: ") + (can ? "True" : "False"));
  if (can) _dailyQuestModel->ReplaceQuestForRewarded(_questReplaceID);
}

void DailyQuestModelTest::ClaimReward() {
  if (_dailyQuestModel) _dailyQuestModel->ClaimReward();
}

void DailyQuestModelTest::SwitchToNextDay() {
  if (_dailyQuestModel) _dailyQuestModel->timerManager().OnTimeOver.Invoke();
}

void DailyQuestModelTest::ResetToDefaultState() {
  if (!_dailyQuestModel) return;
  _dailyQuestModel->questManager().QuestCreationStrategy = std::make_unique<quests::StandardQuestCreationStrategy>();
  SwitchToNextDay();
  SwitchToNextDay();
  // The record the progress service saves starts over. The model works on that same
  // record, so it is reset last: the tasks of this run stay as drawn.
  if (economy::PlayerProgress* progress = framework::GameContext::PlayerProgress()) {
    progress->DailyQuestsData = quests::DailyQuestsData();
  }
}

void DailyQuestModelTest::CreateAllQuests() {
  if (!_dailyQuestModel) return;
  _dailyQuestModel->questManager().QuestCreationStrategy = std::make_unique<DebugQuestCreationStrategy>();
  SwitchToNextDay();
}

void DailyQuestModelTest::CompleteAllQuests() {
  if (!_dailyQuestModel) return;
  // A copy: a completion may change the list.
  const auto active = _dailyQuestModel->Quests();
  for (const auto& quest : active) {
    quests::QuestProgress& progress = quest->Quest().Progress();
    progress.SetCurrentScore(progress.Goal());
  }
}

}  // namespace devtools
