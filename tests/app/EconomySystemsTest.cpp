// The economy's persistent systems in a booted game: coins ready before the first
// scene's code runs, and analytics flowing from the first scene change on.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Game.h"
#include "app/StartFlow.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"

namespace {

// Checks the coins, session and progress two steps after boot, then follows the start flow to the
// menu to check what was saved and reported on the way.
TEST(EconomySystemsTest, ABootedGameHasCoinsAndReportsScreens) {
  engine::test::TestEngine t;
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  t.Step(2);
  EXPECT_TRUE(t.HasLog("Start-up hook (after first scene): AnalyticsServiceSink.Subscribe"));

  auto* coins = framework::GameContext::CurrencyManager();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->ServiceState(), economy::ServiceInitState::Initialized);
  // Starts at 0 so that the 1000 expected below can come just from GetCurrency filling it in.
  int balance = 0;
  EXPECT_TRUE(coins->GetCurrency(economy::CurrencyType::Coins, balance));
  EXPECT_EQ(balance, 1000);
  // These null checks are ASSERTs because the following lines dereference the pointers; a failure
  // has to end the test there.
  ASSERT_NE(framework::GameContext::GameSession(), nullptr);
  EXPECT_NE(framework::GameContext::GameSession()->UserGameDataContainer(), nullptr);
  ASSERT_NE(framework::GameContext::PlayerProgress(), nullptr);
  EXPECT_EQ(framework::GameContext::PlayerProgress()->PassData.AppLauchCount, 1) << "this launch is counted";

  // The start goes on to the menu.
  ASSERT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 600));
  // Looks in the stored text rather than the live object, so counting the launch in memory isn't
  // enough: the progress must have been written by the time the menu is reached.
  EXPECT_NE(engine::PlayerPrefs::GetString("PlayerProgress").find(R"("AppLauchCount":1)"), std::string::npos)
      << "the scene change saved the progress";
  auto events = platform::AnalyticsService::ReadEvents();
  // The last screen reported is the menu (its session statistics may follow it).
  auto screen = std::find_if(events.rbegin(), events.rend(),
                             [](const auto& e) { return e.name == platform::AnalyticsService::ScreenViewEvent; });
  // The search runs from the newest event back, and rend() means no screen was reported. It must
  // not be dereferenced, so the test stops here in that case.
  ASSERT_NE(screen, events.rend());
  EXPECT_EQ(*screen->Find(platform::AnalyticsService::ScreenNameParameter), platform::EventParameter::Value(std::string("Menu")));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

// The shipped remote configuration reorders, reprices and hides cars and maps.
TEST(EconomySystemsTest, TheShippedRemoteDataShapesTheCatalogue) {
  engine::test::TestEngine t;
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  auto* catalogue = framework::GameContext::ResourceProvider();
  auto* remote = framework::GameContext::RemoteConfigProvider();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_NE(remote, nullptr);
  // The list below has to be read before the wait further down, since the remote values change
  // both its order and its prices.
  t.Step();
  std::vector<std::string> offline;
  for (const auto& car : catalogue->availableCarResources()) offline.push_back(car->m_id);
  EXPECT_EQ(offline, (std::vector<std::string>{"rookie", "street", "coupe", "muscle", "rally", "hyper"}))
      << "until the first answer the catalogue offers its full list";
  // The full list is already usable while the service still counts as initializing.
  EXPECT_EQ(catalogue->serviceState(), economy::ServiceInitState::Initializing);

  ASSERT_TRUE(economy::test::StepUntilReal(t, [&] {
    // Waits for the state and the rally price together, so the checks below run once a remote
    // value is visible in the catalogue, not merely when the service reports itself ready.
    return catalogue->serviceState() == economy::ServiceInitState::Initialized &&
           catalogue->GetCarResource("rally")->config().buyPrice() == 52000u;
  }));
  std::vector<std::string> cars, maps;
  for (const auto& car : catalogue->availableCarResources()) cars.push_back(car->m_id);
  for (const auto& map : catalogue->availableMapConfigs()) maps.push_back(map->m_sceneName);
  // All six cars remain; rally moves from fifth place to first and the others keep their order.
  EXPECT_EQ(cars, (std::vector<std::string>{"rally", "rookie", "street", "coupe", "muscle", "hyper"}));
  EXPECT_EQ(maps, (std::vector<std::string>{"Riverbend", "Lakeside"}));
  EXPECT_EQ(catalogue->GetCarResource("street")->config().rentPrice(), 1200u);
  EXPECT_EQ(catalogue->GetMapConfig("Riverbend")->buyPrice(), 45000);
  // Renting is switched off by type: skins are disabled while cars stay available, so checking
  // both shows that the setting doesn't spill over.
  EXPECT_TRUE(catalogue->rentOptions().IsTypeDisabled(economy::RentType::Skins));
  EXPECT_FALSE(catalogue->rentOptions().IsTypeDisabled(economy::RentType::Cars));
  EXPECT_TRUE(remote->GetBool("DAILY_REWARD_ANDROID"));
  // Counts can't be negative, so a sum of zero means neither an error nor an exception was logged.
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
