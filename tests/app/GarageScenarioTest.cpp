// The garage as a player goes through it in a booted game, headless: buy a car for
// coins, unlock another by watching ads, upgrade the bought car's top speed, ride it
// with the tuned stats; then start the game again on the same data and find all of it
// still owned and applied.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/StartFlow.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoader.h"
#include "driving/car/Car.h"
#include "driving/cars/CarUtils.h"
#include "economy/ads/AdManager.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "economy/popups/ReturnRewarded.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "framework/data/JsonData.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/menu/MenuManager.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "platform/ads/AdMediation.h"
#include "quests/dailyreward/DailyRewardData.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"

namespace {

using garage::ScreenView;
using garage::ToggleState;

// Passing true makes the search take in inactive objects, so a hidden view can still be asked for
// its state. The result is null when the object or its ScreenView is missing, and the waits below
// dereference it directly, so the name must belong to a view of the loaded menu.
ScreenView* View(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name, true);
  return go ? go->GetComponent<ScreenView>() : nullptr;
}

engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name, true); }

// A missing object counts as not shown, so a false result cannot tell a hidden button from a
// misspelled name.
bool Shown(const std::string& name) {
  engine::GameObject* go = Find(name);
  return go && go->ActiveSelf();
}

// Searches active objects only, unlike Find above, so a hidden button fails here instead of being
// clicked. A failed ASSERT leaves just this function: the failure is recorded and the calling test
// carries on with its next line.
void Tap(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  ASSERT_NE(go, nullptr) << name << " is not on screen";
  engine::Button* button = go->GetComponent<engine::Button>();
  ASSERT_TRUE(button && button->IsInteractable()) << name;
  button->Click();
}

// Reads inactive labels too and gives an empty string when there is no such object. An object that
// exists must carry a Text component, because the component is not checked.
std::string Text(const std::string& name) {
  engine::GameObject* go = Find(name);
  return go ? go->GetComponent<engine::Text>()->text() : std::string();
}

// The balance comes back through the second argument. The tests compare differences between two
// calls, so the amount a new player starts with does not matter.
int Coins() {
  int value = 0;
  framework::GameContext::CurrencyManager()->GetCurrency(economy::CurrencyType::Coins, value);
  return value;
}

garage::CarSelectionHandler* Garage() {
  return Find("CarSelection")->GetComponent<garage::CarSelectionHandler>();
}

// The scene's name alone is not enough: the switch must also be over and the loading screen gone.
// Having no loading screen at all counts as gone.
bool Settled(const std::string& scene) {
  const content::LoadingScreen* loading = content::LoadingScreen::Instance();
  return engine::SceneManager::GetActiveScene().Name() == scene && !content::SceneLoader::IsSwitching() &&
         !(loading && loading->IsShown());
}

// Boots the game on the folder and steps it into the menu with its cars loaded.
void Start(engine::test::TestEngine& t) {
  // Today's daily gift is collected already, so no offer holds the start-up dialogs.
  engine::PlayerPrefs::SetString("dailyRewardData",
                                 framework::JsonData::ToJson(quests::DailyRewardData::ForDay(engine::DateTime::Now(), 1, 0)));
  // Nor does the last ride's return reward: the scenario restarts right after a ride.
  economy::ReturnRewarded::ClearLastResult();
  // The two preparations above have to come before the boot, because the start-up dialogs consult
  // them on the way to the menu.
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  ASSERT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 1200)) << "the start ends in the menu";
  auto* catalogue = framework::GameContext::ResourceProvider();
  ASSERT_TRUE(economy::test::StepUntilReal(
      t, [&] { return catalogue->serviceState() == economy::ServiceInitState::Initialized; }));
  ASSERT_TRUE(t.StepUntil([] { return View("MainView")->state() == ToggleState::Shown; }, 240));
  ASSERT_TRUE(Garage()->isInitialized());
}

void EnterGarage(engine::test::TestEngine& t) {
  Tap("GarageButton");
  ASSERT_TRUE(t.StepUntil([] { return View("GarageView")->state() == ToggleState::Shown; }, 240));
}

// Owns one data folder for the whole test. Both engines are locals of the test body, so they are
// gone before the destructor removes the folder.
class GarageScenarioTest : public ::testing::Test {
 protected:
  GarageScenarioTest() {
    // The seed and the fixture's address go into the name to keep runs at the same time out of
    // each other's folder.
    data = std::filesystem::temp_directory_path() /
           ("laneshift-garage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(data);
  }
  ~GarageScenarioTest() override {
    // The overload with an error code reports a failed removal without throwing, which would end
    // the program from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
  // Each engine made from these options reads and writes the same folder; that is what turns the
  // second start into a restart.
  engine::test::TestEngine::Options Options() const {
    engine::test::TestEngine::Options o;
    o.dataPath = data;
    return o;
  }

  std::filesystem::path data;
};

TEST_F(GarageScenarioTest, BoughtUnlockedAndTunedCarsRideAndStayAfterARestart) {
  // Declared outside the block because it is measured in the first run and compared in the second.
  int tunedTopSpeed = 0;
  {
    engine::test::TestEngine t(Options());
    // Declared after the engine, so it is destroyed first even when an ASSERT leaves the test
    // early. Being optional, it can also be ended by hand before the logs are counted.
    std::optional<app::RideRunner> ride;
    ride.emplace(true);
    Start(t);
    framework::GameContext::CurrencyManager()->AddCurrency(economy::CurrencyType::Coins, 20000);
    const int before = Coins();
    EnterGarage(t);
    garage::CarSelectionHandler* cars = Garage();

    // Buy the street car for its coins.
    cars->MoveSelectionTo("street");
    ASSERT_TRUE(Shown("BuyButton"));
    const int price = static_cast<int>(Garage()->GetShownCar()->config().buyPrice());
    EXPECT_EQ(Text("BuyPriceText"), std::to_string(price));
    Tap("BuyButton");
    EXPECT_EQ(Coins(), before - price);
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("RentHolder")) << "an owned car is not for rent";
    cars->MoveSelectionTo("rally");
    EXPECT_TRUE(Shown("RentHolder")) << "the rent panel follows the shown car";
    EXPECT_TRUE(Shown("RentButton"));

    // Unlock the coupe by its three ads.
    economy::AdManager* ads = economy::AdManager::Instance();
    ASSERT_TRUE(t.StepUntil([ads] { return ads->IsAdsManagerInitialized(); }, 600));
    cars->MoveSelectionTo("coupe");
    // Each pass needs the button, a passed cool-down, a fill and a scripted outcome, all in place
    // before the tap. The counter reads 1/3 and then 2/3; after the third ad the coupe is owned,
    // so only the buttons are checked.
    for (int watched = 1; watched <= 3; ++watched) {
      ASSERT_TRUE(Shown("WatchAdButton")) << watched;
      ads->rewardedAdTime = engine::DateTime::MinValue;  // the cool-down between ads passed
      platform::AdMediation::SetRewardedFill(true);
      platform::AdMediation::ScriptNextShow({platform::ShowOutcome::WatchedThenClosed, 0.3});
      ASSERT_TRUE(t.StepUntil([ads] { return ads->IsRewardReady(); }, 600));
      Tap("WatchAdButton");
      ASSERT_TRUE(t.StepUntil([ads] { return !ads->IsRewardedPlaying() && !platform::AdMediation::IsShowingAd(); }, 1200));
      if (watched < 3) EXPECT_EQ(Text("AdCountText"), std::to_string(watched) + "/3");
    }
    EXPECT_TRUE(Shown("SelectButton")) << "the coupe is the player's";
    EXPECT_FALSE(Shown("WatchAdButton"));

    // Upgrade the street car's top speed by one stage, then choose it.
    cars->MoveSelectionTo("street");
    Tap("TuneButton");
    ASSERT_TRUE(t.StepUntil([] { return View("TuningView")->state() == ToggleState::Shown; }, 240));
    const int beforeTuning = Coins();
    // The slider is looked up beneath its own row, since the name Slider alone does not say which
    // stat it belongs to.
    Find("SpeedRow")->transform()->Find("Slider")->gameObject()->GetComponent<engine::Slider>()->SetValue(1.0f);
    ASSERT_TRUE(Shown("ApplyButton"));
    // Read before applying, while the price is on offer. std::stoi throws on text that does not
    // begin with a number, so an empty label ends the test here.
    const int stagePrice = std::stoi(Text("PriceText"));
    EXPECT_GT(stagePrice, 0);
    Tap("ApplyButton");
    EXPECT_EQ(Coins(), beforeTuning - stagePrice);
    EXPECT_FALSE(Shown("ApplyButton"));
    garage::MenuManager::Instance()->screenViewManager()->TransitionToPrevious();
    ASSERT_TRUE(t.StepUntil([] { return View("GarageView")->state() == ToggleState::Shown; }, 240));
    Tap("SelectButton");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedCar", ""), "street");
    // Chosen, the car goes to the ride with its tuned top speed.
    const driving::CarConfig& street = Garage()->GetShownCar()->config();
    // The stats are those of the chosen car, so they are read only after the tap on SelectButton.
    // The cast drops the fraction, and the later checks cast the same way.
    tunedTopSpeed = static_cast<int>(
        framework::GameContext::GameSession()->UserGameDataContainer()->CarStats().maxSpeed);
    EXPECT_GT(tunedTopSpeed, static_cast<int>(street.baseMaxSpeed()));
    ASSERT_TRUE(t.StepUntil([] { return View("MapSelectionView")->state() == ToggleState::Shown; }, 240));

    // The ride takes the tuned street car, on the free map chosen on the map chooser.
    garage::MenuManager::Instance()->m_mapSelectionHandler->MoveSelectionTo(std::string("Lakeside"));
    Tap("MapSelectButton");
    Tap("GoButton");
    ASSERT_TRUE(t.StepUntil([] { return Settled("Lakeside"); }, 1200));
    ASSERT_TRUE(driving::Car::player);
    // Calling back() on an empty vector is undefined, hence the ASSERT before the last gear is
    // read.
    ASSERT_FALSE(driving::Car::player->shiftSpeedH.empty());
    EXPECT_EQ(static_cast<int>(driving::Car::player->shiftSpeedH.back()), tunedTopSpeed) << "its top gear ends there";
    ride->Run(12 * 60);
    const auto summary = nlohmann::json::parse(ride->Summary().ToJson());
    EXPECT_EQ(summary["car"], "street");
    EXPECT_GT(summary["topSpeed"].get<int>(), 0);
    // The cast may have cut off almost a whole unit: a tuned speed of 200.9 is kept as 200, so a
    // ride that reaches 200.9 still has to pass.
    EXPECT_LE(summary["topSpeed"].get<int>(), tunedTopSpeed + 1) << "within the tuned top speed";
    // Ends the runner while its engine still lives and before the count, so errors logged during
    // its teardown are included.
    ride.reset();
    EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
  }

  // The game again on the same data: both cars owned, the street car chosen and tuned.
  engine::test::TestEngine t(Options());
  // Nothing is bought, tuned or chosen from here on, so whatever is found owned or applied came
  // from the data folder. Pointers from the first run are not reused; the catalogue and the garage
  // are fetched again.
  Start(t);
  auto* catalogue = framework::GameContext::ResourceProvider();
  EXPECT_TRUE(driving::CarUtils::IsCarPurchased(&catalogue->GetCarResource("street")->config()));
  EXPECT_TRUE(driving::CarUtils::IsCarPurchased(&catalogue->GetCarResource("coupe")->config()));
  EXPECT_EQ(Garage()->GetShownCar()->config().stringId(), "street") << "the chosen car comes back";
  const auto* choices = framework::GameContext::GameSession()->UserGameDataContainer();
  ASSERT_NE(choices->CarConfig(), nullptr);
  EXPECT_EQ(choices->CarConfig()->stringId(), "street");
  EXPECT_EQ(static_cast<int>(choices->CarStats().maxSpeed), tunedTopSpeed) << "with its tuning";
  EnterGarage(t);
  // The garage opens on the chosen street car, so the coupe has to be brought up before its
  // buttons can be checked.
  Garage()->MoveSelectionTo("coupe");
  EXPECT_TRUE(Shown("SelectButton"));
  EXPECT_FALSE(Shown("WatchAdButton"));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
