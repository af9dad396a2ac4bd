/*
 * Builds the shared world of the daily quest tests. The constructor fixes the settings, clock,
 * draw, rewards and platform before a model exists; a test then calls MakeSystems when it needs
 * coins or ads, and Start to build and initialise the model over the fixture's data. Event names
 * sent through AnalyticsManager collect in sent, where SentCount looks them up. Part of this is
 * static state, so the destructor takes back the clock overrides and the analytics handler.
 */
#pragma once
// The daily quests as the game runs them, on a headless engine: a settable clock (local
// time is universal time), a seeded draw, a systems object with the locator, coins and
// the rewarded ads, a reward catalogue of three coin rewards and the analytics events
// the game sends, by name.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ads/AdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Random.h"
#include "engine/testing/TestEngine.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "quests/daily/DailyQuestModel.h"
#include "quests/rewards/RewardsManager.h"

namespace quests::test {

using Kind = QuestProgressTrackerType;

// A row that names neither kind nor goal tracks OvertakeTraffic up to 10. The id also makes the
// localization key: id 11 gives "quest_11".
inline DailyQuestConfig Row(int id, Difficulty difficulty, QuestType type, Kind kind = Kind::OvertakeTraffic,
                            int goal = 10) {
  DailyQuestConfig config;
  config.ID = id;
  config.DescriptionTemplate = "Task {0}";
  config.GoalProgress = goal;
  config.TrackerType = kind;
  config.Difficulty = difficulty;
  config.QuestType = type;
  config.LocalizationKey = "quest_" + std::to_string(id);
  return config;
}

// The ad task, two easy, two medium and two hard kinds, and spares of every difficulty.
inline DailyQuestConfigCatalog FullCatalog() {
  // Ids are grouped by tens, 10 to 13 easy, 20 to 23 medium, 30 and 31 hard, so an id alone tells
  // the difficulty; the ad task stands apart with id 1 and a goal of 1.
  DailyQuestConfigCatalog catalog;
  catalog.Configs = {
      Row(1, Difficulty::Easy, QuestType::RewardedAd, Kind::RewardedAd, 1),
      Row(10, Difficulty::Easy, QuestType::Booster, Kind::CollectAnyBonus),
      Row(11, Difficulty::Easy, QuestType::OvertakeTraffic),
      Row(12, Difficulty::Easy, QuestType::Signal, Kind::SignalInRace),
      Row(13, Difficulty::Easy, QuestType::BuyCar, Kind::BuyCar),
      Row(20, Difficulty::Medium, QuestType::Drift, Kind::DriftScore),
      Row(21, Difficulty::Medium, QuestType::DriveTime, Kind::DriveTimeOnTrack),
      Row(22, Difficulty::Medium, QuestType::RentCar, Kind::RentCar),
      Row(23, Difficulty::Medium, QuestType::SpendMoney, Kind::SpendingCurrencyTracker),
      Row(30, Difficulty::Hard, QuestType::SpeedRecord, Kind::SpeedRecord),
      Row(31, Difficulty::Hard, QuestType::ChangeSkin, Kind::ChangeSkin),
  };
  return catalog;
}

class DailyQuestsFixture : public ::testing::Test {
 protected:
  DailyQuestsFixture() {
    platform::PlatformSettings settings;
    settings.ads.managerIds = {"test-rewarded-manager"};
    settings.ads.rewardedSeconds = 2.0;
    platform::PlatformSettings::Set(settings);
    framework::PauseManager::StaticAwake();
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::Zero);
    SetNow(engine::DateTime(2026, 3, 5, 10, 0, 0));
    engine::Random::InitState(7);
    RewardCatalog rewards;
    for (int id : {1, 2, 3}) {
      Reward reward;
      reward.ID = id;
      reward.ImagePath = "Rewards/Coins";
      reward.RewardType = "MoneyRewardExecutor";
      // The amount follows from the id: reward 2 carries {"amount":2000}.
      reward.RewardParams = R"({"amount":)" + std::to_string(id * 1000) + "}";
      rewards.Configs.push_back(reward);
    }
    RewardsManager::SetRewardConfigCatalog(rewards);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    economy::AnalyticsManager::OnLogEvent += analytics;
  }
  // The handler captures this fixture, so it must leave the static event before sent is destroyed;
  // a clock override left behind would reach the next test.
  ~DailyQuestsFixture() override {
    economy::AnalyticsManager::OnLogEvent -= analytics;
    engine::DateTime::SetNowOverride(std::nullopt);
    engine::DateTime::SetLocalOffsetOverride(std::nullopt);
  }

  static void SetNow(engine::DateTime now) { engine::DateTime::SetNowOverride(now); }

  // The locator with 1000 coins and the rewarded ads, started.
  void MakeSystems() {
    // The batch's scope closes only after the default balance, the provider list and the context's
    // links are set, and the steps that start the components come after that.
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    {
      engine::AwakeBatch batch;
      auto* context = systems->AddComponent<framework::GameContext>();
      auto* provider = systems->AddComponent<economy::PreferenceCurrencyProvider>();
      provider->m_defaultValue = 1000;
      auto* currency = systems->AddComponent<economy::CurrencyManager>();
      currency->m_providers.emplace_back(provider);
      context->currencyManager = currency;
      context->adManager = systems->AddComponent<economy::AdManager>();
    }
    t.Step(2);  // the ads start and report their initialisation
  }

  // Reads through the GameContext locator, so MakeSystems has to run first.
  int Coins() {
    int coins = 0;
    framework::GameContext::CurrencyManager()->GetCurrency(economy::CurrencyType::Coins, coins);
    return coins;
  }

  // A second call hands the same data object to a new model, much like a restart; references to
  // the former model are invalid from then on.
  DailyQuestModel& Start(DailyQuestConfigCatalog catalog = FullCatalog()) {
    model = std::make_unique<DailyQuestModel>(std::move(catalog), data);
    model->Initialize();
    return *model;
  }

  // Keeps the order of the model's list. Start must have run, since model is null before it.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& quest : model->Quests()) ids.push_back(quest->Quest().ID());
    return ids;
  }

  // Matches the exact name and counts from the fixture's construction on, as nothing here clears
  // sent.
  int SentCount(const std::string& name) const { return static_cast<int>(std::count(sent.begin(), sent.end(), name)); }

  // Lets an ad show and its callbacks arrive.
  void FinishShow() {
    // Waits for the mediation's ad to end, then for the manager's own playing state, and leaves
    // two more seconds for late callbacks. It needs the AdManager that MakeSystems adds.
    t.StepUntil([] { return !platform::AdMediation::IsShowingAd(); }, 600);
    t.StepUntil([] { return !economy::AdManager::Instance()->IsRewardedPlaying(); }, 600);
    t.StepSeconds(2.0);
  }

  // Declared first so that the engine outlives the other members: they are destroyed from the
  // bottom up, the model before the data and the engine.
  engine::test::TestEngine t;
  DailyQuestsData data;
  std::unique_ptr<DailyQuestModel> model;
  std::vector<std::string> sent;
  engine::Action<const std::string&, const economy::FieldTable&> analytics{
      [this](const std::string& name, const economy::FieldTable&) { sent.push_back(name); }};
};

}  // namespace quests::test
