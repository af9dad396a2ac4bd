// The economy's persistent systems in a booted game: coins ready before the first
// scene's code runs, and analytics flowing from the first scene change on.

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/StartFlow.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

TEST(EconomySystemsTest, ABootedGameHasCoinsAndReportsScreens) {
  engine::test::TestEngine t;
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  t.Step(2);
  EXPECT_TRUE(t.HasLog("Start-up hook (after first scene): AnalyticsServiceSink.Subscribe"));

  auto* coins = framework::GameContext::CurrencyManager();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->ServiceState(), economy::ServiceInitState::Initialized);
  int balance = 0;
  EXPECT_TRUE(coins->GetCurrency(economy::CurrencyType::Coins, balance));
  EXPECT_EQ(balance, 1000);
  ASSERT_NE(framework::GameContext::GameSession(), nullptr);
  EXPECT_NE(framework::GameContext::GameSession()->UserGameDataContainer(), nullptr);
  ASSERT_NE(framework::GameContext::PlayerProgress(), nullptr);
  EXPECT_EQ(framework::GameContext::PlayerProgress()->PassData.AppLauchCount, 1) << "this launch is counted";

  // The start goes on to the menu.
  ASSERT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 600));
  EXPECT_NE(engine::PlayerPrefs::GetString("PlayerProgress").find(R"("AppLauchCount":1)"), std::string::npos)
      << "the scene change saved the progress";
  auto events = platform::AnalyticsService::ReadEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, platform::AnalyticsService::ScreenViewEvent);
  EXPECT_EQ(*events.back().Find(platform::AnalyticsService::ScreenNameParameter), platform::EventParameter::Value(std::string("Menu")));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
