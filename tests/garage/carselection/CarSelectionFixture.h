/*
 * Builds the whole garage over JSON assets and lets tests drive it through the handler and read it
 * back as short strings. The constructor writes the assets, registers the previews and the
 * platform settings, then wires the systems to the game context; Garage() adds the screen
 * afterwards, because its handler relies on those systems. Coin, analytics and quest listeners
 * share one log, so the order between different senders can be compared. Tests act on the handler
 * and compare Offer(), Shown(), SessionCar(), Coins() and the log with what they expect.
 */
#pragma once
// Car selection on a headless engine with five cars of the test's own: "alpha" free,
// "bravo" for 1000 coins (rentable), "charlie" unlocked by 3 ads, "delta" with a free
// ride (5000 coins, rentable) and "echo" a hunt car (8000 coins, 3 keys of target 5).
// The systems object has the context, coins, session, progress, catalogue, tuning cache
// and the ad manager over the mediation stand-in; the garage screen has its buttons,
// texts, images, dots and ad countdown. What a change sends (coin changes, analytics
// and quest events) is logged in order.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driving/hunting/CarHunterMenuInformPanel.h"
#include "economy/ads/AdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/catalogue/CarResourceListSO.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/PlayerProgressService.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarListIndicator.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/PreviewCarTemplates.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/framework/TestAssets.h"

namespace garage::test {

// The config is pasted straight after the inner id, so it must be empty or begin with a comma, and
// nothing is escaped. For "alpha" with a price of 0 the result is
// {"m_id":"alpha","m_config":{"m_id":"alpha","m_price":0}}.
inline std::string CarAsset(const std::string& id, const std::string& config) {
  return R"({"m_id":")" + id + R"(","m_config":{"m_id":")" + id + R"(")" + config + "}}";
}

// The order in the constructor matters: assets and settings come first because the systems made
// after them read from them. No screen exists until a test calls Garage(), which leaves room to
// change stored values or assets beforehand.
class CarSelectionFixture : public ::testing::Test {
 protected:
  CarSelectionFixture() {
    framework::test::UseAssets(
        t.DataPath() / "assets",
        {{"Cars/alpha", CarAsset("alpha", R"(,"m_price":0)")},
         {"Cars/bravo", CarAsset("bravo", R"(,"m_price":1000,"m_rentPrice":100)")},
         {"Cars/charlie", CarAsset("charlie", R"(,"m_price":3,"m_isRewarded":true)")},
         {"Cars/delta", CarAsset("delta", R"(,"m_price":5000,"m_rentPrice":200,"freeRollAllowed":true)")},
         {"Cars/echo", CarAsset("echo", R"(,"m_price":8000,"_carHunterSO":"CarHunters/echo_target")")},
         {"CarHunters/echo_target", R"({"_id":5,"_keysTarget":3,"_stringTemplateID":"echo","_carName":"Echo"})"},
         {"CarLists/Default", R"({"m_carIds":["alpha","bravo","charlie","delta","echo"]})"},
         {"CarLists/FirstPlay", R"({"m_carIds":["delta","alpha","bravo","charlie","echo"]})"},
         {"Catalogue", R"({"m_carList":"CarLists/Default","m_maps":[]})"}});
    // Comes after the assets are in place. A test that adds a car has to call it again, or that
    // car has no preview and is left out of the loading.
    PreviewCarTemplates::Register();
    // Set before the ad manager is added further down. The short ad length keeps the waits in
    // FinishShow() small.
    platform::PlatformSettings settings;
    settings.ads.managerIds = {"test-rewarded-manager"};
    settings.ads.rewardedSeconds = 1.0;
    platform::PlatformSettings::Set(settings);
    framework::PauseManager::StaticAwake();

    // The batch lasts to the end of the constructor, so the context's fields are filled and the
    // log's listeners attached before it closes.
    engine::AwakeBatch batch;
    systems = engine::GameObject::Create("[BOOT] Systems");
    auto* context = systems->AddComponent<framework::GameContext>();
    auto* provider = systems->AddComponent<economy::PreferenceCurrencyProvider>();
    // An empty store reads as 0 coins, so a test's balance is just what the test has added.
    provider->m_defaultValue = 0;
    coins = systems->AddComponent<economy::CurrencyManager>();
    coins->m_providers.emplace_back(provider);
    context->currencyManager = coins;
    context->gameSession = systems->AddComponent<economy::GameSession>();
    context->SetPlayerProgressService(systems->AddComponent<economy::PlayerProgressService>());
    catalogue = systems->AddComponent<economy::ResourceProvider>();
    // Needs the "Catalogue" asset written above, and comes before the context hands the provider
    // to others.
    catalogue->LoadCatalogue("Catalogue");
    context->resourceProvider = catalogue;
    systems->AddComponent<CarTuningLoader>();
    context->adManager = systems->AddComponent<economy::AdManager>();

    coins->currencyChanged += [this](economy::CurrencyType, int from, int to) {
      log.push_back("coins:" + std::to_string(from) + ">" + std::to_string(to));
    };
    // Kept in a member because the destructor needs the same action to remove it again.
    analytics = [this](const std::string& name, const economy::FieldTable& fields) {
      std::string entry = "analytics:" + name;
      // Only the "Action" field goes into the entry. A purchase reads
      // "analytics:OpenCar:purchase", and an event without that field is just its name, as in
      // "analytics:LessMoney".
      if (const auto* action = fields.Find("Action")) entry += ":" + economy::FieldTable::ToText(*action);
      log.push_back(entry);
    };
    economy::AnalyticsManager::OnLogEvent += analytics;
    auto& bus = quests::QuestsContext::EventBus();
    bus.AddListener<quests::BuyCarEvent>([this](const quests::BuyCarEvent&) { log.push_back("bus:BuyCar"); });
    bus.AddListener<quests::CurrencyTypedEvent>([this](const quests::CurrencyTypedEvent& e) {
      log.push_back("bus:CurrencyTyped:" + std::to_string(e.Price));
    });
  }

  // The event is static and outlives the fixture, while the listener holds this. Left attached, it
  // would write to a destroyed log during the next test.
  ~CarSelectionFixture() override { economy::AnalyticsManager::OnLogEvent -= analytics; }

  // The garage screen and its handler, loaded (the handler wakes now; its cars come
  // after three frames).
  CarSelectionHandler* Garage(bool load = true) {
    engine::GameObject* screen = engine::GameObject::Create("CarSelection");
    {
      // The inner scope ends the batch before the wait below. All references between view, dots,
      // timer and handler, and both car lists, must be set inside it, because the handler wakes
      // when it closes.
      engine::AwakeBatch batch;
      view = screen->AddComponent<CarSelectionView>();
      view->m_carHolder = engine::GameObject::Create("CarHolder")->transform();
      view->m_previousButton = Button("Previous");
      view->m_nextButton = Button("Next");
      view->m_selectButton = Button("Select");
      view->m_showButton = Button("Show");
      view->m_tuneButton = Button("Tune");
      view->m_freeButton = Button("WatchAd");
      view->m_buyButton = Button("Buy");
      view->m_freeImage = Image("AdImage");
      view->m_loadingImage = Image("Loading");
      view->m_buyPriceText = Text("Price");
      view->m_rewardedCountText = Text("AdCount");
      auto* hunt = engine::RectTransform::Create("HuntPanel")->gameObject()->AddComponent<driving::CarHunterMenuInformPanel>();
      // The count text is attached by hand, since the panel is built here without a prefab; the
      // hunt car's test reads the "2/3" from it.
      hunt->_textCount = Text("HuntKeys");
      view->m_hunterMenuInformPanel = hunt;
      dots = screen->AddComponent<CarListIndicator>();
      dots->contentRoot = engine::RectTransform::Create("Dots");
      timer = engine::RectTransform::Create("AdTimer")->gameObject()->AddComponent<SimpleTimer>();
      handler = screen->AddComponent<CarSelectionHandler>();
      handler->m_view = view;
      handler->m_carListIndicator = dots;
      handler->m_timer = timer;
      // Both lists hold the same five cars in a different order, so the first car shown tells
      // which one was used: delta for the first play, alpha for the default.
      handler->_firstPlayCarList = economy::CarResourceListSO::Load("CarLists/FirstPlay");
      handler->_defaultCarList = economy::CarResourceListSO::Load("CarLists/Default");
    }
    // With load false the caller gets the handler while it is still loading, to subscribe to it or
    // to destroy it. An EXPECT is used because ASSERT cannot be used in a function that returns a
    // value.
    if (load) EXPECT_TRUE(t.StepUntil([this] { return handler->isInitialized(); }, 30));
    return handler;
  }

  // The ads ready to show at once.
  economy::AdManager* ReadyAds() {
    economy::AdManager* ads = economy::AdManager::Instance();
    t.StepUntil([ads] { return ads->IsAdsManagerInitialized(); }, 30);
    // Puts the time of the next ad in the distant past, which ends the countdown. Tests set it
    // again before each further ad.
    ads->rewardedAdTime = engine::DateTime::MinValue;
    return ads;
  }
  // Waits first for the mediation to stop showing and then for the manager to finish, since a
  // reward may arrive after the close. Neither wait reports a timeout; the checks of the caller
  // would show it.
  void FinishShow() {
    economy::AdManager* ads = economy::AdManager::Instance();
    t.StepUntil([] { return !platform::AdMediation::IsShowingAd(); }, 1200);
    t.StepUntil([ads] { return !ads->IsRewardedPlaying(); }, 1200);
  }

  // Reads the button's own active flag, not whether its parents are active.
  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->ActiveSelf(); }
  // "S" select, "T" tune, "B" buy, "A" watch an ad, in that order, for the buttons shown.
  std::string Offer() const {
    std::string s;
    if (Shown(view->m_selectButton)) s += "S";
    if (Shown(view->m_tuneButton)) s += "T";
    if (Shown(view->m_buyButton)) s += "B";
    if (Shown(view->m_freeButton)) s += "A";
    return s;
  }
  // Empty when no car is shown, so a comparison fails with a readable text and no null is
  // followed.
  std::string Shown() const {
    PreviewCar* car = handler->GetShownCar();
    return car ? car->config().stringId() : std::string();
  }
  // Reads the game session and not the garage, so it shows which car a ride would get; empty while
  // none has been handed over.
  std::string SessionCar() const {
    const auto& config = framework::GameContext::GameSession()->UserGameDataContainer()->CarConfig();
    return config ? config->stringId() : std::string();
  }
  int Coins() const {
    // Starts at 0 so that the result is defined even if the call leaves it untouched.
    int value = 0;
    coins->GetCurrency(economy::CurrencyType::Coins, value);
    return value;
  }

  // Declared first, so the engine exists before the constructor's body creates objects and is
  // destroyed after the members below.
  engine::test::TestEngine t;
  engine::GameObject* systems = nullptr;
  economy::CurrencyManager* coins = nullptr;
  economy::ResourceProvider* catalogue = nullptr;
  // The screen's pointers stay null until Garage() runs, and a second call replaces them with
  // those of the new screen.
  CarSelectionView* view = nullptr;
  CarListIndicator* dots = nullptr;
  SimpleTimer* timer = nullptr;
  CarSelectionHandler* handler = nullptr;
  // Adding coins writes here too, so tests clear it right before the action they examine.
  std::vector<std::string> log;

 private:
  // These helpers carry the names of engine types, so inside this class the types need their
  // engine:: prefix.
  static engine::Button* Button(const char* name) {
    return engine::RectTransform::Create(name)->gameObject()->AddComponent<engine::Button>();
  }
  static engine::Image* Image(const char* name) {
    return engine::RectTransform::Create(name)->gameObject()->AddComponent<engine::Image>();
  }
  static engine::Text* Text(const char* name) {
    return engine::RectTransform::Create(name)->gameObject()->AddComponent<engine::Text>();
  }

  engine::Action<const std::string&, const economy::FieldTable&> analytics;
};

}  // namespace garage::test
