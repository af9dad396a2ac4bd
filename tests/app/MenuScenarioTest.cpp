// The game as a player goes through it, headless: the start with its loading screen,
// the menu with its start-up dialogs, play, the ride, home, and the menu again with
// the garage open, reading the views' states from the object tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "app/StartFlow.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoader.h"
#include "driving/car/Car.h"
#include "economy/popups/ReturnRewarded.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/JsonData.h"
#include "garage/menu/MenuManager.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "quests/dailyreward/DailyRewardData.h"

namespace {

using garage::ScreenView;
using garage::ToggleState;

ScreenView* View(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name, true);
  return go ? go->GetComponent<ScreenView>() : nullptr;
}

std::vector<std::string> Stack() {
  std::vector<std::string> names;
  for (ScreenView* v : garage::MenuManager::Instance()->screenViewManager()->Stack()) {
    names.push_back(v->gameObject()->Name());
  }
  return names;
}

void Tap(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  ASSERT_NE(go, nullptr) << name;
  engine::Button* button = go->GetComponent<engine::Button>();
  ASSERT_TRUE(button->IsInteractable()) << name;
  button->Click();
}

bool Settled(const std::string& scene) {
  const content::LoadingScreen* loading = content::LoadingScreen::Instance();
  return engine::SceneManager::GetActiveScene().Name() == scene && !content::SceneLoader::IsSwitching() &&
         !(loading && loading->IsShown());
}

TEST(MenuScenarioTest, StartMenuPlayRideHomeAndTheGarage) {
  engine::test::TestEngine t;
  // Today's daily gift is collected already, so no offer holds the start-up dialogs.
  engine::PlayerPrefs::SetString("dailyRewardData",
                                 framework::JsonData::ToJson(quests::DailyRewardData::ForDay(engine::DateTime::Now(), 1, 0)));
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();

  // The start, through the loading screen, to the menu.
  bool loadingShown = false;
  ASSERT_TRUE(t.StepUntil(
      [&] {
        const content::LoadingScreen* loading = content::LoadingScreen::Instance();
        loadingShown = loadingShown || (loading && loading->IsShown());
        return app::StartFlow::Arrived();
      },
      1200));
  EXPECT_TRUE(loadingShown);
  garage::MenuManager* menu = garage::MenuManager::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsMainMenuShown());
  ASSERT_NE(menu->Dialogs(), nullptr);
  EXPECT_EQ(menu->Dialogs()->CurrentDialog(), menu->m_returnRewarded.Get()) << "both start-up dialogs had their turn";
  ASSERT_TRUE(t.StepUntil([] { return View("MainView")->state() == ToggleState::Shown; }, 120));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"MainView"}));
  for (const char* hidden : {"GarageView", "MapSelectionView", "SettingsView", "MultiplayerView"}) {
    EXPECT_EQ(View(hidden)->state(), ToggleState::Hidden) << hidden;
    EXPECT_FALSE(View(hidden)->gameObject()->ActiveSelf()) << hidden;
  }

  // Play: the map chooser with the player's map.
  Tap("PlayButton");
  ASSERT_TRUE(t.StepUntil([] { return View("MapSelectionView")->state() == ToggleState::Shown; }, 240));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"MainView", "MapSelectionView"}));
  EXPECT_EQ(View("MainView")->state(), ToggleState::Hidden);
  EXPECT_EQ(engine::GameObject::Find("MapName")->GetComponent<engine::Text>()->text(), "Lakeside Loop");
  Tap("GoButton");

  // The ride.
  ASSERT_TRUE(t.StepUntil([] { return Settled("Lakeside"); }, 1200));
  ASSERT_TRUE(driving::Car::player);
  t.StepSeconds(3.0);
  EXPECT_FALSE(garage::MenuManager::HasInstance());

  // Home: the menu again, with the garage open above the main view.
  driving::Car::player->GoHome();
  ASSERT_TRUE(t.StepUntil([] { return Settled("Menu") && garage::MenuManager::HasInstance(); }, 1200));
  t.Step(2);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"MainView", "GarageView"}));
  EXPECT_EQ(View("GarageView")->state(), ToggleState::Shown);
  EXPECT_EQ(View("MainView")->state(), ToggleState::Hidden);
  garage::MenuManager::Instance()->screenViewManager()->TransitionToPrevious();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"MainView"}));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
