// The menu scene's objects and its small components: the play button, the ride's
// traffic settings, the speed-unit dialog, the social link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/analytics/AnalyticsManager.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/menu/DefaultMetricSelector.h"
#include "garage/menu/SocialManager.h"
#include "garage/menu/TelegramURLButton.h"
#include "garage/menu/TrafficModeSettings.h"
#include "garage/menu/UIMenuButtonPlay.h"
#include "multiplayer/NetworkManager.h"
#include "platform/network/RoomNetwork.h"
#include "platform/rooms/RoomClient.h"
#include "tests/garage/menu/MenuTestScene.h"

namespace garage {
namespace {

using Names = std::vector<std::string>;

// The true argument includes hidden objects; the tests need it to read ActiveSelf of things like
// SocialButton while they are off.
engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name, true); }
engine::Button* ButtonOf(const std::string& name) { return Find(name)->GetComponent<engine::Button>(); }

// Works on the whole menu scene. Nothing is loaded in the constructor, so a test can store
// preferences first and then call Open.
class MenuComponentsTest : public ::testing::Test {
 protected:
  // Loads the menu and lets the main view fade in and its elements spring in.
  void Open() {
    menu.Load();
    menu.StepFor(2.0);
  }
  // Enters the view and waits until it has faded in (its controls work from then on).
  void Enter(const std::string& view) {
    menu.Menu()->EnterView(test::MenuTestScene::View(view));
    menu.StepFor(0.6);
  }
  // Searches below the view's own transform, so the button found belongs to that view and not to
  // another one with a child of the same name.
  static engine::Button* BackButtonOf(const std::string& view) {
    return test::MenuTestScene::View(view)
        ->transform()
        ->Find("BackButton")
        ->gameObject()
        ->GetComponent<engine::Button>();
  }
  test::MenuTestScene menu;
};

TEST_F(MenuComponentsTest, TheSceneHoldsEveryViewWithItsAnchor) {
  Open();
  for (const char* name : {"MainView", "GarageView", "TuningView", "PaintView", "SkinsView", "MapSelectionView",
                           "SettingsView", "MultiplayerView"}) {
    SCOPED_TRACE(name);
    ScreenView* view = test::MenuTestScene::View(name);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->target(), nullptr);
    // Only the main view is active after start-up. The name is turned into a std::string because
    // comparing two char pointers would compare addresses.
    EXPECT_EQ(view->gameObject()->ActiveSelf(), std::string(name) == "MainView");
  }
  EXPECT_EQ(Find("Title")->GetComponent<engine::Text>()->text(), "LANESHIFT");
  // The test stores no coins, so this is the balance a new player starts with in this scene.
  EXPECT_EQ(Find("CoinsText")->GetComponent<engine::Text>()->text(), "1000");
  EXPECT_FLOAT_EQ(Find("PlayButton")->transform()->LocalScale().x, 1.0f) << "the main view's elements sprang in";
  EXPECT_FLOAT_EQ(Find("SettingsButton")->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_FALSE(Find("SocialButton")->ActiveSelf()) << "hidden in the first session";
}

TEST_F(MenuComponentsTest, PlayHidesTheMainViewAndEntersTheMapChooserASecondLater) {
  Open();
  engine::Button* play = ButtonOf("PlayButton");
  play->Click();
  // Blocked at once, so a second press cannot ask for the map chooser again while the first is
  // waiting.
  EXPECT_FALSE(play->Interactable());
  // At 0.75 s the animations are done but the delay of one second is not, so the stack must be
  // unchanged.
  menu.StepFor(0.75);
  EXPECT_LT(Find("PlayButton")->transform()->LocalScale().x, 0.01f) << "the main view's animations went away";
  EXPECT_EQ(menu.Stack(), (Names{"MainView"}));
  // 0.75 + 0.3 = 1.05 s, just past the delay.
  menu.StepFor(0.3);
  EXPECT_EQ(menu.Stack(), (Names{"MainView", "MapSelectionView"}));
  // 1.05 + 1.0 = 2.05 s after the click, just past the two seconds of the button's block.
  menu.StepFor(1.0);
  EXPECT_TRUE(play->Interactable()) << "blocked for 2 s";
  EXPECT_FALSE(Find("MapName")->GetComponent<engine::Text>()->text().empty()) << "the chosen map's name";
  EXPECT_FLOAT_EQ(Find("SettingsButton")->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f)
      << "the settings button went with the main view";

  BackButtonOf("MapSelectionView")->Click();
  menu.StepFor(2.0);
  EXPECT_EQ(menu.Stack(), (Names{"MainView"}));
  EXPECT_FLOAT_EQ(Find("PlayButton")->transform()->LocalScale().x, 1.0f) << "and sprang in again";
}

TEST_F(MenuComponentsTest, MultiplayerModeGoesToTheMultiplayerViewAndKeepsTrafficOneWay) {
  Open();
  menu.systems.network->isMultiplayer = true;
  // Starts from two-way traffic, so that the later 0 shows a real change.
  menu.systems.choices->SetTrafficMode(1);
  // The map chooser is asked for, but in multiplayer mode the multiplayer view goes onto the stack
  // in its place.
  menu.Menu()->EnterViewIfSingleplayer(test::MenuTestScene::View("MapSelectionView"));
  EXPECT_EQ(menu.Stack(), (Names{"MainView", "MultiplayerView"}));
  EXPECT_NE(platform::RoomNetwork::Client().State(), platform::rooms::ClientState::Disconnected) << "it connects";
  // The client is shared static state; the connection is closed here so that it does not run on
  // through the rest of the test.
  platform::RoomNetwork::Disconnect();

  auto* modes = Find("TrafficModePanel")->GetComponent<TrafficModeSettings>();
  // Called directly because the map chooser, whose showing normally triggers the update, was never
  // entered.
  modes->UpdateTrafficSettings();
  // The mode set to 1 above is forced back to 0, one way.
  EXPECT_EQ(menu.systems.choices->TrafficMode(), 0);
  EXPECT_FALSE(Find("TwoWayButton")->ActiveSelf());
  EXPECT_FALSE(Find("TrafficModePanel")->GetComponent<engine::CanvasGroup>()->Interactable());

  menu.systems.network->isMultiplayer = false;
  Enter("MapSelectionView");  // its showing updates the switch
  EXPECT_TRUE(Find("TwoWayButton")->ActiveSelf());
  ButtonOf("TwoWayButton")->Click();
  EXPECT_EQ(menu.systems.choices->TrafficMode(), 1);
  // The two markers trade places with the choice: the selector sits on the pressed button, the
  // inactive background on the other.
  EXPECT_EQ(Find("Selector")->transform()->Position(), Find("TwoWayButton")->transform()->Position());
  EXPECT_EQ(Find("InactiveBackground")->transform()->Position(), Find("OneWayButton")->transform()->Position());
}

TEST_F(MenuComponentsTest, TrafficDensityIsStoredAndReachesTheSession) {
  // Stored before Open, since the slider takes its first value from the preference.
  engine::PlayerPrefs::SetInt("trafficAmount", 3);
  Open();
  Enter("MapSelectionView");
  auto* slider = Find("TrafficSlider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  slider->SetValue(-2.0f);
  // One change of the slider reaches both the session and the preference, with no separate save.
  // Negative amounts are kept as they are.
  EXPECT_EQ(menu.systems.choices->TrafficAmount(), -2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("trafficAmount", 0), -2);
}

TEST_F(MenuComponentsTest, SpeedUnitDialogPicksTheRegionsUnitAndReportsIt) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  economy::AnalyticsManager::OnStartup();
  std::vector<std::string> screens;
  // Collects only the messages of LogScreen events; other events and those without a message are
  // passed over.
  economy::AnalyticsManager::OnLogEvent += [&](const std::string& name, const economy::FieldTable& fields) {
    const economy::FieldValue* message = fields.Find("message");
    if (name == "LogScreen" && message) screens.push_back(std::get<std::string>(*message));
  };
  Open();
  // Unit 0 is set against a region that is not metric, so the dialog's own pick of 1 can be told
  // from the value before.
  economy::SpeedMetric::SetSpeedUnit(0);
  engine::RegionInfo::SetIsMetric(false);
  // Drops what loading the menu logged, leaving only the dialog's entries for the comparison
  // below.
  screens.clear();
  Enter("SettingsView");
  ButtonOf("SpeedUnitsButton")->Click();
  EXPECT_TRUE(Find("MetricSelector")->ActiveSelf());
  EXPECT_EQ(economy::SpeedMetric::GetSpeedUnit(), 1) << "the region's unit, as if pressed";
  ButtonOf("KmhButton")->Click();
  ButtonOf("OkButton")->Click();
  EXPECT_FALSE(Find("MetricSelector")->ActiveSelf());
  EXPECT_EQ(economy::SpeedMetric::GetSpeedUnit(), 0);
  // Opening logs one entry and pressing the km/h button another. The unit preset from the region
  // leaves none, although it was applied.
  EXPECT_EQ(screens, (Names{"MetricSelect_show", "MetricSelect_kmp"}));
  EXPECT_EQ(menu.Menu()->m_metricSelector.Get(), Find("MetricSelector")->GetComponent<DefaultMetricSelector>());
}

TEST_F(MenuComponentsTest, SocialLinkShowsFromTheSecondSessionInThePlayersLanguage) {
  Open();
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(SocialManager::kFirstSessionKey));
  // Loading the menu again stands for the second session: the key written by the first load is now
  // there.
  Open();
  // Looked up after the second load, because the objects of the first scene are replaced.
  engine::GameObject* social = Find("SocialButton");
  EXPECT_TRUE(social->ActiveSelf());
  std::vector<std::string> opened;
  // Takes the place of opening a browser and records the addresses in the order of the clicks.
  engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
  auto* link = social->GetComponent<TelegramURLButton>();
  engine::PointerEventData click;
  // "de" stands for a language without a link of its own, which falls back to the English one.
  for (const char* language : {"ru", "de"}) {
    engine::Application::SetSystemLanguage(language);
    link->OnPointerClick(click);
  }
  EXPECT_EQ(opened, (Names{link->ruUrl, link->enUrl}));
}

}  // namespace
}  // namespace garage
