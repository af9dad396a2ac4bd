// The economy's persistent systems in a booted game: coins ready before the first
// scene's code runs, and analytics flowing from the first scene change on.

#include <gtest/gtest.h>

#include "app/Game.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/startup/Bootstrapper.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

TEST(EconomySystemsTest, ABootedGameHasCoinsAndReportsScreens) {
  engine::test::TestEngine t;
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  t.Step(2);
  EXPECT_TRUE(t.HasLog("Start-up hook (after first scene): AnalyticsServiceSink.Subscribe"));

  auto* systems = engine::GameObject::Find(framework::Bootstrapper::kObjectName);
  ASSERT_NE(systems, nullptr);
  auto* coins = systems->GetComponent<economy::CurrencyManager>();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->ServiceState(), economy::ServiceInitState::Initialized);
  int balance = 0;
  EXPECT_TRUE(coins->GetCurrency(economy::CurrencyType::Coins, balance));
  EXPECT_EQ(balance, 1000);
  ASSERT_NE(systems->GetComponent<economy::GameSession>(), nullptr);
  EXPECT_NE(systems->GetComponent<economy::GameSession>()->UserGameDataContainer(), nullptr);

  engine::SceneManager::LoadScene("Menu");
  t.Step(2);
  auto events = platform::AnalyticsService::ReadEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, platform::AnalyticsService::ScreenViewEvent);
  EXPECT_EQ(*events.back().Find(platform::AnalyticsService::ScreenNameParameter), platform::EventParameter::Value(std::string("Menu")));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
