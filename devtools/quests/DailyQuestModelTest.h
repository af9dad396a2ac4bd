#pragma once
// DailyQuestModelTest: the testers' cheats on the daily quests, on the persistent
// object "[DailyQuestModelTest]" the model makes: replace a task (after its rewarded
// ad), claim the day's reward, jump to the next day, reset the daily state, create
// every catalogue quest at once, complete every active task. Each is a direct call on
// the model or its parts.

#include "engine/core/Behaviour.h"

namespace quests {
class DailyQuestModel;
}

namespace devtools {

class DailyQuestModelTest : public engine::Behaviour {
 public:
  int _questReplaceID = 0;
  // The model outlives this component: both go with the game's run.
  quests::DailyQuestModel* _dailyQuestModel = nullptr;

  void Initialize(quests::DailyQuestModel* model) { _dailyQuestModel = model; }

  void ReplaceQuestForRewarded();
  void ClaimReward();
  // The model's day-over step: the next day, its draw, its reward, the timer again.
  void SwitchToNextDay();
  // The saved daily state starts over (the next build of the model starts from it);
  // the day's draw is the standard one again and the day moves on twice.
  void ResetToDefaultState();
  // Every later day switch draws the whole catalogue, until ResetToDefaultState.
  void CreateAllQuests();
  void CompleteAllQuests();
};

}  // namespace devtools
