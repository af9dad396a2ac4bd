#pragma once
// DailyQuestModel: the daily quests as the screens, the toasts and the game see them.
// Each calendar day (cycle day 1 to 28) brings a new draw of tasks: one watched by a
// rewarded ad and up to five others; five completed tasks unlock the day's reward,
// which can be claimed once. A task but the ad task can be swapped for another of its
// difficulty for a rewarded ad. A day ends at local midnight, at start-up when the
// stored end has passed or through the timer while the game runs.
//
//   auto model = std::make_shared<DailyQuestModel>(DailyQuestConfigCatalog::Load(), progress->DailyQuestsData);
//   model->Initialize();
//   framework::GameContext::SetDailyQuestModel(model);
//
// The state lives in the DailyQuestsData given (the player progress record's, which
// its service saves); the model changes it in memory. It makes the persistent objects
// "[NotificationManager]" (the toast queue), "[Quests Manager]", "[DailyQuestsTimer]"
// and "[DailyQuestModelTest]" (the holder of the developers' quest tools).

#include <memory>
#include <vector>

#include "economy/ads/ShowRewardedOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "quests/daily/DailyQuest.h"
#include "quests/daily/DailyQuestConfig.h"
#include "quests/daily/DailyQuestsData.h"
#include "quests/daily/QuestManager.h"
#include "quests/daily/TimerManager.h"
#include "quests/rewards/RewardManager.h"

namespace engine {
class GameObject;
}

namespace quests {

class NotificationManager;

class DailyQuestModel {
 public:
  static constexpr const char* kNotificationObjectName = "[NotificationManager]";
  static constexpr const char* kDebugObjectName = "[DailyQuestModelTest]";

  DailyQuestModel(DailyQuestConfigCatalog catalog, DailyQuestsData& dailyQuestsData);
  ~DailyQuestModel();
  DailyQuestModel(const DailyQuestModel&) = delete;
  DailyQuestModel& operator=(const DailyQuestModel&) = delete;

  // Once, after construction.
  void Initialize();

  int Day() const { return _dailyQuestsData.Day; }
  int CompletedQuestsCount() const;
  int TargetQuestsToComplete() const { return _targetQuestsCountToComplete; }
  bool DayCompleted() const { return CompletedQuestsCount() >= _targetQuestsCountToComplete; }
  bool IsRewardClaimed() const { return _dailyQuestsData.RewardData.IsReceived; }
  // Today's reward, or null when the reward catalogue has none.
  quests::Reward* Reward() { return _rewardManager.GetReward(); }
  const std::vector<std::shared_ptr<DailyQuest>>& Quests() const { return _questManager->Quests(); }

  bool IsNeedToShowTutorialPopup() const { return !_dailyQuestsData.IsDailyQuestWindowVisited; }
  void MarkDailyTaskWindowAsVisited() { _dailyQuestsData.IsDailyQuestWindowVisited = true; }

  static bool IsRewardedAdReady();
  // Shows a rewarded ad; a watched one counts for the ad task. Nothing without an ad.
  void ShowRewardedAd();
  bool IsRewardCanBeClaimed() const;
  // Pays today's reward once; true when it was paid now.
  bool ClaimReward();
  bool IsCanReplaceQuestForRewarded(int questID) const;
  // Swaps the task after a watched rewarded ad.
  void ReplaceQuestForRewarded(int questID);
  // From now to the day's end; negative once it has passed and the switch has not run.
  engine::TimeSpan GetTimeLeft() const { return _timerManager.GetTimeLeft(); }

  QuestManager& questManager() { return *_questManager; }
  TimerManager& timerManager() { return _timerManager; }
  NotificationManager* notificationManager() const { return _notificationManager.Get(); }
  const DailyQuestsData& Data() const { return _dailyQuestsData; }

  engine::Event<int, const std::shared_ptr<DailyQuest>&> OnQuestReplaced;
  engine::Event<> OnAnyQuestCompleted;
  engine::Event<> OnRewardUnlocked;
  engine::Event<> OnDayUpdated;

 private:
  void SwitchDataToNextDay();
  void OnTimeOver();
  void OnQuestCompleted();
  void OnManagerQuestReplaced(int oldQuestId, const std::shared_ptr<DailyQuest>& newQuest);

  int _targetQuestsCountToComplete = 5;
  int _maxDay = 28;
  economy::ShowRewardedOperation _showRewardedOperation;
  TimerManager _timerManager;
  engine::Ref<NotificationManager> _notificationManager;
  std::unique_ptr<QuestManager> _questManager;
  RewardManager _rewardManager;
  DailyQuestsData& _dailyQuestsData;
  engine::Ref<engine::GameObject> _debugObject;
  bool m_initialized = false;
};

}  // namespace quests
