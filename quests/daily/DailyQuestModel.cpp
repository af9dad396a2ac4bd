/*
 * Runs the daily quest cycle by joining the quest manager, the reward manager and the day timer
 * over one shared data record. Construction wires the parts together; Initialize then brings the
 * stored day up to date, starts the timer and restores tasks and reward. When the timer ends, the
 * data moves to the next day and the same parts are refreshed. Completions come up from the quest
 * manager, and the model turns them into its own events.
 */
#include "quests/daily/DailyQuestModel.h"

#include <exception>

#include "devtools/quests/DailyQuestModelTest.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/utils/Utils.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "quests/notifications/NotificationManager.h"

namespace quests {

namespace {

// Runs one step of the day's work; an error ends that step only (logged).
template <typename Step>
void Guarded(const char* what, Step step) {
  try {
    step();
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), std::string("DailyQuestModel ") + what);
  }
}

}  // namespace

// Members are initialized in declaration order, _rewardManager before _dailyQuestsData, so the
// reward manager must be built from the parameter and not from the member reference.
DailyQuestModel::DailyQuestModel(DailyQuestConfigCatalog catalog, DailyQuestsData& dailyQuestsData)
    : _rewardManager(dailyQuestsData.RewardData, dailyQuestsData.RewardsUsedParams), _dailyQuestsData(dailyQuestsData) {
  engine::GameObject* toasts = engine::GameObject::Create(kNotificationObjectName);
  engine::Object::DontDestroyOnLoad(toasts);
  auto* notifications = toasts->AddComponent<NotificationManager>();
  notifications->Initialize();
  _notificationManager = notifications;
  _questManager = std::make_unique<QuestManager>(std::move(catalog), notifications, _dailyQuestsData.QuestsSave);
  // Subscribed before Initialize restores the tasks, so a completion raised during the restore is
  // heard.
  _questManager->OnAnyQuestCompleted += engine::Action<>::Bind(this, &DailyQuestModel::OnQuestCompleted);
  _questManager->OnQuestReplaced +=
      engine::Action<int, const std::shared_ptr<DailyQuest>&>::Bind(this, &DailyQuestModel::OnManagerQuestReplaced);
}

DailyQuestModel::~DailyQuestModel() {
  _timerManager.OnTimeOver -= engine::Action<>::Bind(this, &DailyQuestModel::OnTimeOver);
}

void DailyQuestModel::Initialize() {
  if (m_initialized) return;
  m_initialized = true;
  // An outdated day is switched first, so that the timer gets the new end and the tasks are
  // restored from the cleared save. A start exactly at the stored end already counts as the next
  // day.
  if (engine::DateTime::Now() >= _dailyQuestsData.ResetDateTime()) SwitchDataToNextDay();
  _timerManager.Initialize();
  _timerManager.OnTimeOver += engine::Action<>::Bind(this, &DailyQuestModel::OnTimeOver);
  _timerManager.StartTimer(_dailyQuestsData.ResetDateTime());
  engine::GameObject* debug = engine::GameObject::Create(kDebugObjectName);
  engine::Object::DontDestroyOnLoad(debug);
  debug->AddComponent<devtools::DailyQuestModelTest>()->Initialize(this);
  _debugObject = debug;
  Guarded("restoring the day's tasks", [this] { _questManager->ValidateQuests(); });
  Guarded("choosing the day's reward", [this] { _rewardManager.ValidateReward(); });
}

void DailyQuestModel::SwitchDataToNextDay() {
  // Advances one step however many days have passed, and wraps: 5 gives 6, and 28 gives 28 % 28 +
  // 1 = 1. Adding _maxDay keeps a negative stored day in range: -3 gives 25 + 1 = 26.
  _dailyQuestsData.Day = (_dailyQuestsData.Day % _maxDay + _maxDay) % _maxDay + 1;
  _dailyQuestsData.QuestsSave.Clear();
  _dailyQuestsData.RewardData.Clear();
  _dailyQuestsData.SetResetDateTime(engine::DateTime::Today().AddDays(1));
}

void DailyQuestModel::OnTimeOver() {
  SwitchDataToNextDay();
  // Each step runs whatever the one before it did, so the timer always starts again.
  Guarded("drawing the new day's tasks", [this] { _questManager->ReloadQuests(); });
  Guarded("choosing the new day's reward", [this] { _rewardManager.ValidateReward(); });
  _timerManager.StartTimer(_dailyQuestsData.ResetDateTime());
  // Raised last, so listeners find the new tasks, reward and end time in place.
  OnDayUpdated.Invoke();
}

int DailyQuestModel::CompletedQuestsCount() const {
  int done = 0;
  // Counted afresh from the scores, so a task whose tracking has stopped still counts.
  for (const auto& quest : Quests()) done += quest->Quest().Progress().IsProgressReached() ? 1 : 0;
  return done;
}

void DailyQuestModel::OnQuestCompleted() {
  for (const auto& quest : Quests()) {
    // The event does not say which task was completed, so every task at its goal is stopped.
    if (quest->Quest().Progress().IsProgressReached()) quest->Quest().StopProgressTracking();
  }
  // Holds for each completion from the fifth on, so a sixth one raises OnRewardUnlocked again.
  if (CompletedQuestsCount() >= _targetQuestsCountToComplete) {
    OnRewardUnlocked.Invoke();
    const quests::Reward* reward = _rewardManager.GetReward();
    // Without a reward from the manager, the id stored in the day's data is reported.
    economy::PlayerAnalytics::SendRewardOpened("Daily", reward ? reward->ID : _dailyQuestsData.RewardData.ID);
  }
  OnAnyQuestCompleted.Invoke();
}

void DailyQuestModel::OnManagerQuestReplaced(int oldQuestId, const std::shared_ptr<DailyQuest>& newQuest) {
  OnQuestReplaced.Invoke(oldQuestId, newQuest);
}

bool DailyQuestModel::IsRewardedAdReady() { return economy::ShowRewardedOperation::IsRewardedReady(); }

void DailyQuestModel::ShowRewardedAd() {
  if (!IsRewardedAdReady()) return;
  // The watched ad is announced on the quest bus, so the ad task is moved by its tracker like any
  // other task.
  _showRewardedOperation.ShowRewarded([] { QuestsContext::EventBus().Invoke(RewardedAdEvent(Result::Succeed)); }, {},
                                      {});
}

bool DailyQuestModel::IsRewardCanBeClaimed() const {
  return CompletedQuestsCount() >= _targetQuestsCountToComplete && !_dailyQuestsData.RewardData.IsReceived;
}

bool DailyQuestModel::ClaimReward() { return _rewardManager.ClaimReward(); }

bool DailyQuestModel::IsCanReplaceQuestForRewarded(int questID) const {
  for (const auto& quest : Quests()) {
    // The ad task cannot be swapped, and an id that is not among today's tasks ends in false
    // below.
    if (quest->Quest().ID() == questID) return quest->Type() != QuestType::RewardedAd;
  }
  return false;
}

void DailyQuestModel::ReplaceQuestForRewarded(int questID) {
  if (!IsCanReplaceQuestForRewarded(questID)) return;
  if (IsRewardedAdReady()) {
    QuestManager* manager = _questManager.get();
    // The swap waits in the callback, so the task stays in place while the ad is showing.
    _showRewardedOperation.ShowRewarded([manager, questID] { manager->ReplaceQuest(questID); }, {}, {});
  }
  economy::PlayerAnalytics::SendReplaceTask();
}

}  // namespace quests
