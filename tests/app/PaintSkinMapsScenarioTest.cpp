// The garage as a player goes through it in a booted game, headless: paint the car
// with a preset, buy a skin, rent a map and buy it once the rent has ended, choose
// it and ride it; the ride's car wears the paint and the skin.

#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "framework/data/JsonData.h"
#include "quests/dailyreward/DailyRewardData.h"
#include "app/StartFlow.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoader.h"
#include "driving/car/Car.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/menu/MenuManager.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"

namespace {

using garage::ToggleState;

bool ShownOnTop(const std::string& name) {
  garage::MenuManager* menu = garage::MenuManager::Instance();
  garage::ScreenView* top = menu ? menu->screenViewManager()->currentView() : nullptr;
  return top && top->gameObject()->Name() == name && top->state() == ToggleState::Shown;
}

void Tap(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  ASSERT_NE(go, nullptr) << name;
  engine::Button* button = go->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name;
  ASSERT_TRUE(button->IsInteractable()) << name;
  button->Click();
}

std::string Text(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go ? go->GetComponent<engine::Text>()->text() : std::string("(none)");
}

int Coins() {
  int value = 0;
  framework::GameContext::CurrencyManager()->GetCurrency(economy::CurrencyType::Coins, value);
  return value;
}

TEST(PaintSkinMapsScenarioTest, PaintSkinMapsAndARideThatWearsThem) {
  engine::test::TestEngine t;
  const engine::DateTime start(2025, 7, 1, 9, 0, 0, engine::DateTimeKind::Utc);
  engine::DateTime::SetNowOverride(start);
  // Today's daily gift is collected already, so no offer holds the start-up dialogs.
  engine::PlayerPrefs::SetString("dailyRewardData",
                                 framework::JsonData::ToJson(quests::DailyRewardData::ForDay(engine::DateTime::Now(), 1, 0)));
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
  // On to the first car the player can tune (a hunt car is not theirs until its keys are in).
  for (int shown = 0; shown < 8 && !engine::GameObject::Find("TuneButton"); ++shown) {
    Tap("CarSelectionNext");
    t.Step(30);
  }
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
}

}  // namespace
