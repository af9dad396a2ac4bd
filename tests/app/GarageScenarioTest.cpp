<<<<<<< HEAD
// The garage as a player goes through it in a booted game, headless: paint the car
// with a preset, buy a skin, rent a map and buy it once the rent has ended, choose
// it and ride it; the ride's car wears the paint and the skin.

#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
=======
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
>>>>>>> refs/heads/garage
#include "app/StartFlow.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoader.h"
#include "driving/car/Car.h"
<<<<<<< HEAD
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
=======
#include "driving/cars/CarUtils.h"
#include "economy/ads/AdManager.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
>>>>>>> refs/heads/garage
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
<<<<<<< HEAD
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/mapselection/MapSelectionHandler.h"
=======
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarSelectionHandler.h"
>>>>>>> refs/heads/garage
#include "garage/menu/MenuManager.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"
<<<<<<< HEAD

namespace {

using garage::ToggleState;

bool ShownOnTop(const std::string& name) {
  garage::MenuManager* menu = garage::MenuManager::Instance();
  garage::ScreenView* top = menu ? menu->screenViewManager()->currentView() : nullptr;
  return top && top->gameObject()->Name() == name && top->state() == ToggleState::Shown;
=======
#include "platform/ads/AdMediation.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"

namespace {

using garage::ScreenView;
using garage::ToggleState;

ScreenView* View(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name, true);
  return go ? go->GetComponent<ScreenView>() : nullptr;
}

engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name, true); }

bool Shown(const std::string& name) {
  engine::GameObject* go = Find(name);
  return go && go->ActiveSelf();
>>>>>>> refs/heads/garage
}

void Tap(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
<<<<<<< HEAD
  ASSERT_NE(go, nullptr) << name;
  engine::Button* button = go->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name;
  ASSERT_TRUE(button->IsInteractable()) << name;
=======
  ASSERT_NE(go, nullptr) << name << " is not on screen";
  engine::Button* button = go->GetComponent<engine::Button>();
  ASSERT_TRUE(button && button->IsInteractable()) << name;
>>>>>>> refs/heads/garage
  button->Click();
}

std::string Text(const std::string& name) {
<<<<<<< HEAD
  engine::GameObject* go = engine::GameObject::Find(name);
  return go ? go->GetComponent<engine::Text>()->text() : std::string("(none)");
=======
  engine::GameObject* go = Find(name);
  return go ? go->GetComponent<engine::Text>()->text() : std::string();
>>>>>>> refs/heads/garage
}

int Coins() {
  int value = 0;
  framework::GameContext::CurrencyManager()->GetCurrency(economy::CurrencyType::Coins, value);
  return value;
}

<<<<<<< HEAD
TEST(GarageScenarioTest, PaintSkinMapsAndARideThatWearsThem) {
  engine::test::TestEngine t;
  const engine::DateTime start(2025, 7, 1, 9, 0, 0, engine::DateTimeKind::Utc);
  engine::DateTime::SetNowOverride(start);
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  ASSERT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 1200));
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("MainView"); }, 240));
  framework::GameContext::CurrencyManager()->AddCurrency(economy::CurrencyType::Coins, 100000);
  const int startCoins = Coins();
  garage::MenuManager* menu = garage::MenuManager::Instance();

  // The garage, the car on its holder, its tuning and the paint screen.
  Tap("GarageButton");
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("GarageView"); }, 240));
  garage::PreviewCar* car = menu->m_carSelectionView->shownInstance();
  ASSERT_NE(car, nullptr);
  const std::string carId = car->config().stringId();
  Tap("TuneButton");
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("TuningView"); }, 240));
  EXPECT_TRUE(engine::GameObject::Find("Badge")) << "the new-skin badge of a car never dressed";
  Tap("PaintButton");
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("PaintView"); }, 240));
  Tap("Preset1");
  EXPECT_EQ(Text("PaintPriceText"), std::to_string(2 * car->config().paintPrice()));
  Tap("PaintApplyButton");
  EXPECT_EQ(startCoins - Coins(), static_cast<int>(2 * car->config().paintPrice()));
  driving::CarPaintColorPreset preset;
  ASSERT_TRUE(car->config().GetColorPreset(1, preset));
  driving::CarTuningSaveData record;
  garage::CarTuningLoader::Instance()->LoadTuning(car->config(), record);
  EXPECT_TRUE(framework::ColorUtils::Approximately(record.paintColor(), preset.main));
  const int afterPaint = Coins();

  // The skin screen: the first skin is bought.
  menu->screenViewManager()->TransitionToPrevious();
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("TuningView"); }, 240));
  Tap("SkinsButton");
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("SkinsView"); }, 240));
  driving::CarSkin skin;
  ASSERT_TRUE(car->customizationConfig().GetSkin(0, skin));
  ASSERT_GT(skin.buyPrice(), 0);
  Tap("Skin0");
  EXPECT_EQ(Text("SkinName"), skin.displayName());
  EXPECT_EQ(Text("SkinPriceText"), std::to_string(skin.buyPrice()));
  Tap("SkinBuyButton");
  EXPECT_EQ(afterPaint - Coins(), skin.buyPrice());
  t.Step(4);
  ASSERT_TRUE(car->m_carPaintMaterial->MainTexture()) << "the skin lies on the garage's car";
  garage::CarTuningLoader::Instance()->LoadTuning(car->config(), record);
  EXPECT_EQ(record.skinId, skin.stringId());
  EXPECT_TRUE(record.IsSkinBought(skin.stringId()));
  const int afterSkin = Coins();

  // Back to the main view and on to the map chooser.
  while (menu->screenViewManager()->Stack().size() > 1) {
    menu->screenViewManager()->TransitionToPrevious();
    t.Step(30);
  }
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("MainView"); }, 240));
  Tap("PlayButton");
  ASSERT_TRUE(t.StepUntil([] { return ShownOnTop("MapSelectionView"); }, 240));
  garage::MapSelectionHandler* maps = menu->m_mapSelectionHandler.Get();
  ASSERT_EQ(maps->GetShownMap()->sceneName(), "Riverbend");

  // Riverbend is rented for a day and is usable meanwhile; once the rent has ended it
  // is offered for sale again and bought.
  const int rent = maps->GetShownMap()->rentPrice();
  Tap("MapRentButton");
  t.Step(30);
  Tap("MapRentConfirmButton");
  EXPECT_EQ(afterSkin - Coins(), rent);
  EXPECT_TRUE(engine::GameObject::Find("MapSelectButton")) << "a rented map is usable";
  EXPECT_FALSE(engine::GameObject::Find("MapBuyButton"));
  engine::DateTime::SetNowOverride(start.AddDays(1).AddSeconds(1));
  Tap("MapNextButton");
  Tap("MapPreviousButton");
  ASSERT_EQ(maps->GetShownMap()->sceneName(), "Riverbend");
  EXPECT_FALSE(engine::GameObject::Find("MapSelectButton")) << "the rent has ended";
  const int price = maps->GetShownMap()->buyPrice();
  EXPECT_EQ(Text("MapPriceText"), std::to_string(price));
  Tap("MapBuyButton");
  EXPECT_EQ(afterSkin - rent - Coins(), price);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Riverbend", 0), 1);

  // Play does nothing before a map is selected; then Riverbend is chosen and ridden.
  Tap("GoButton");
  t.Step(2);
  EXPECT_FALSE(content::SceneLoader::IsSwitching());
  Tap("MapSelectButton");
  EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedMap", ""), "Riverbend");
  Tap("GoButton");
  ASSERT_TRUE(t.StepUntil(
      [] {
        const content::LoadingScreen* loading = content::LoadingScreen::Instance();
        return engine::SceneManager::GetActiveScene().Name() == "Riverbend" && !content::SceneLoader::IsSwitching() &&
               !(loading && loading->IsShown());
      },
      1200));
  ASSERT_TRUE(driving::Car::player);
  t.Step(4);
  driving::Car* ride = driving::Car::player.Get();
  EXPECT_EQ(ride->m_config->stringId(), carId);
  ASSERT_TRUE(ride->carPaint);
  EXPECT_TRUE(framework::ColorUtils::Approximately(ride->carPaint->MainColor(), preset.main)) << "the ride wears the paint";
  ASSERT_TRUE(ride->carPaint->MainTexture()) << "and the skin";
  EXPECT_EQ(ride->carPaint->MainTexture()->Name(), skin.skinReference().substr(skin.skinReference().rfind('/') + 1));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
  engine::DateTime::SetNowOverride(std::nullopt);
=======
garage::CarSelectionHandler* Garage() {
  return Find("CarSelection")->GetComponent<garage::CarSelectionHandler>();
}

bool Settled(const std::string& scene) {
  const content::LoadingScreen* loading = content::LoadingScreen::Instance();
  return engine::SceneManager::GetActiveScene().Name() == scene && !content::SceneLoader::IsSwitching() &&
         !(loading && loading->IsShown());
}

// Boots the game on the folder and steps it into the menu with its cars loaded.
void Start(engine::test::TestEngine& t) {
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

class GarageScenarioTest : public ::testing::Test {
 protected:
  GarageScenarioTest() {
    data = std::filesystem::temp_directory_path() /
           ("laneshift-garage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(data);
  }
  ~GarageScenarioTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
  engine::test::TestEngine::Options Options() const {
    engine::test::TestEngine::Options o;
    o.dataPath = data;
    return o;
  }

  std::filesystem::path data;
};

TEST_F(GarageScenarioTest, BoughtUnlockedAndTunedCarsRideAndStayAfterARestart) {
  int tunedTopSpeed = 0;
  {
    engine::test::TestEngine t(Options());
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
    Find("SpeedRow")->transform()->Find("Slider")->gameObject()->GetComponent<engine::Slider>()->SetValue(1.0f);
    ASSERT_TRUE(Shown("ApplyButton"));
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
    tunedTopSpeed = static_cast<int>(
        framework::GameContext::GameSession()->UserGameDataContainer()->CarStats().maxSpeed);
    EXPECT_GT(tunedTopSpeed, static_cast<int>(street.baseMaxSpeed()));
    ASSERT_TRUE(t.StepUntil([] { return View("MapSelectionView")->state() == ToggleState::Shown; }, 240));

    // The ride takes the tuned street car.
    Tap("GoButton");
    ASSERT_TRUE(t.StepUntil([] { return Settled("Lakeside"); }, 1200));
    ASSERT_TRUE(driving::Car::player);
    ASSERT_FALSE(driving::Car::player->shiftSpeedH.empty());
    EXPECT_EQ(static_cast<int>(driving::Car::player->shiftSpeedH.back()), tunedTopSpeed) << "its top gear ends there";
    ride->Run(12 * 60);
    const auto summary = nlohmann::json::parse(ride->Summary().ToJson());
    EXPECT_EQ(summary["car"], "street");
    EXPECT_GT(summary["topSpeed"].get<int>(), 0);
    EXPECT_LE(summary["topSpeed"].get<int>(), tunedTopSpeed + 1) << "within the tuned top speed";
    ride.reset();
    EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
  }

  // The game again on the same data: both cars owned, the street car chosen and tuned.
  engine::test::TestEngine t(Options());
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
  Garage()->MoveSelectionTo("coupe");
  EXPECT_TRUE(Shown("SelectButton"));
  EXPECT_FALSE(Shown("WatchAdButton"));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
>>>>>>> refs/heads/garage
}

}  // namespace
