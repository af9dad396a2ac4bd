/*
 * Builds the spec screen and the services behind it, so that a test can change a car's upgrades
 * and see what is shown, paid and sent. The constructor wires the view and handler together and
 * hooks listeners that append to one log, which keeps analytics and quest events in the order they
 * were sent. A test normally makes a car with Car, may make it the session's choice with Choose,
 * and then works through the handler. Event contents go into separate lists, as the log holds only
 * names.
 */
#pragma once
// The spec screen on a headless engine: the systems object (context, coins, session,
// tuning cache), a preview car with a table of upgrades, the view's bars and sliders,
// and a log of what a change sends (analytics events and quest events, in order).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driving/cars/CarModification.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "garage/tuning/SpecsTuningView.h"
#include "garage/ui/widgets/ImageFillAnimation.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace garage::test {

using driving::CarModification;
using driving::CarModificationType;
using driving::OperationType;

class SpecsScreenFixture : public ::testing::Test {
 protected:
  SpecsScreenFixture() {
    // The batch lives until the constructor ends, because provider, context, handler and view get
    // their fields only after they have been added as components.
    engine::AwakeBatch batch;
    auto* systems = engine::GameObject::Create("[BOOT] Systems");
    auto* context = systems->AddComponent<framework::GameContext>();
    auto* provider = systems->AddComponent<economy::PreferenceCurrencyProvider>();
    // The provider's default is 0, so the fixture itself grants no coins and a test that buys
    // something has to set a balance first.
    provider->m_defaultValue = 0;
    coins = systems->AddComponent<economy::CurrencyManager>();
    coins->m_providers.emplace_back(provider);
    context->currencyManager = coins;
    context->gameSession = systems->AddComponent<economy::GameSession>();
    systems->AddComponent<CarTuningLoader>();

    engine::GameObject* screen = engine::GameObject::Create("Specs");
    view = screen->AddComponent<SpecsTuningView>();
    handler = screen->AddComponent<SpecsTuningHandler>();
    // Handler and view sit on the same object, but the link between them is set by hand here, as
    // is every bar, slider, button and text of the view.
    handler->m_view = view;
    view->m_basePowerImage = Bar("BasePower");
    view->m_tunedPowerImage = Bar("TunedPower");
    view->m_baseBrakeForceImage = Bar("BaseBrakes");
    view->m_tunedBrakeForceImage = Bar("TunedBrakes");
    view->m_baseMaxSpeedImage = Bar("BaseSpeed");
    view->m_tunedMaxSpeedImage = Bar("TunedSpeed");
    view->m_baseHandlingImage = Bar("BaseHandling");
    view->m_tunedHandlingImage = Bar("TunedHandling");
    view->m_powerSlider = Slider("PowerSlider");
    view->m_brakeForceSlider = Slider("BrakesSlider");
    view->m_maxSpeedSlider = Slider("SpeedSlider");
    view->m_handlingSlider = Slider("HandlingSlider");
    view->m_applyButton = engine::GameObject::Create("Apply", screen->transform());
    view->m_priceText = engine::RectTransform::Create("Price", screen->transform())->gameObject()->AddComponent<engine::Text>();

    // The handler is kept in a member so that the destructor can take the same one off again. The
    // fields of an event are stored apart from its name, and since the log also holds bus entries,
    // an index into one list does not fit the other.
    analytics = [this](const std::string& name, const economy::FieldTable& fields) {
      log.push_back("analytics:" + name);
      analyticsFields.push_back(fields);
    };
    economy::AnalyticsManager::OnLogEvent += analytics;
    auto& bus = quests::QuestsContext::EventBus();
    bus.AddListener<quests::SpecsEvent>([this](const quests::SpecsEvent& e) {
      specs.push_back(e);
      log.push_back("bus:Specs");
    });
    bus.AddListener<quests::CurrencyTypedEvent>([this](const quests::CurrencyTypedEvent& e) {
      currency.push_back(e);
      log.push_back("bus:CurrencyTyped");
    });
    // Only the name is logged for this event, enough to show whether it was sent and at which
    // place in the order.
    bus.AddListener<quests::BuyCarEvent>([this](const quests::BuyCarEvent&) { log.push_back("bus:BuyCar"); });
  }

  // The analytics event outlives the fixture and its handler captures this one. It is removed
  // here, while the member still exists, so later events do not reach a destroyed fixture.
  ~SpecsScreenFixture() override { economy::AnalyticsManager::OnLogEvent -= analytics; }

  // A preview car with four stages of each line priced 100, 200, 300, 400.
  PreviewCar* Car(const std::string& id) {
    engine::AwakeBatch batch;
    engine::GameObject* root = engine::GameObject::Create(id);
    auto* car = root->AddComponent<PreviewCar>();
    car->m_config.m_id = id;
    car->m_config.m_basePower = 2;
    car->m_config.m_baseBrakeForce = 100;
    car->m_config.m_baseMaxSpeed = 200;
    car->m_config.m_baseTurnSpeed = 3;
    car->m_config.m_baseClearence = 0.0f;
    // The base values have to be set before the config's Awake runs.
    car->m_config.Awake();
    auto& lines = car->m_modificationConfig.m_modifications;
    // Each pair is a price and an amount. Engine power and brakes share this table: the first two
    // stages cost 100 + 200 = 300, and all four cost 1000.
    const std::vector<CarModification> stages = {{100, 0.5f}, {200, 1.0f}, {300, 1.5f}, {400, 2.0f}};
    lines.emplace_back(CarModificationType::EnginePower, stages);
    lines.emplace_back(CarModificationType::BrakeForce, stages);
    lines.emplace_back(CarModificationType::MaxSpeed,
                       std::vector<CarModification>{{100, 10.0f}, {200, 20.0f}, {300, 30.0f}, {400, 40.0f}});
    // This line and the next have two stages, not four. The first stage here names its operation,
    // setting the value to 0.4, while the second gives none and takes the constructor's default.
    lines.emplace_back(CarModificationType::TurningSpeed,
                       std::vector<CarModification>{{100, OperationType::Set, 0.4f}, {200, 1.0f}});
    lines.emplace_back(CarModificationType::Clearence,
                       std::vector<CarModification>{{100, 0.02f}, {200, 0.04f}});
    // The body is a child of the car and is linked by hand, since the car is put together in code.
    car->m_extBody = engine::GameObject::Create("extBody", root->transform())->transform();
    return car;
  }

  // Makes the car the session's choice, as car selection does.
  void Choose(const PreviewCar* car) {
    // The session gets its own copy of the config, so later edits to the preview car's config do
    // not reach it until Choose is called again.
    framework::GameContext::GameSession()->UserGameDataContainer()->SetCarConfig(
        std::make_shared<driving::CarConfig>(car->config()));
  }
  // Hands out a reference and not a copy, so a test that compares stats before and after a change
  // has to copy them first.
  const driving::RuntimeCarStats& SessionStats() const {
    return framework::GameContext::GameSession()->UserGameDataContainer()->CarStats();
  }
  int Coins() const {
    // Starts at 0, so the result is defined even if the lookup does not fill it in.
    int value = 0;
    coins->GetCurrency(economy::CurrencyType::Coins, value);
    return value;
  }
  bool ApplyShown() const { return view->m_applyButton->ActiveSelf(); }
  std::string Price() const { return view->m_priceText->text(); }

  // Declared first, so the engine exists before the other members and the constructor's body, and
  // is destroyed after all of them.
  engine::test::TestEngine t;
  economy::CurrencyManager* coins = nullptr;
  SpecsTuningView* view = nullptr;
  SpecsTuningHandler* handler = nullptr;
  std::vector<std::string> log;
  std::vector<economy::FieldTable> analyticsFields;
  std::vector<quests::SpecsEvent> specs;
  std::vector<quests::CurrencyTypedEvent> currency;

 private:
  engine::Action<const std::string&, const economy::FieldTable&> analytics;

  // The image is made a filled one before the animation is attached to it, because the bar shows
  // its value through the fill amount.
  ImageFillAnimation* Bar(const char* name) {
    auto* rect = engine::RectTransform::Create(name);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetType(engine::ImageType::Filled);
    auto* bar = rect->gameObject()->AddComponent<ImageFillAnimation>();
    bar->m_image = image;
    return bar;
  }
  SliderFillAnimation* Slider(const char* name) {
    auto* rect = engine::RectTransform::Create(name);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    // Whole numbers only, as an upgrade line moves in complete stages and has nothing between two
    // of them.
    slider->SetWholeNumbers(true);
    auto* fill = rect->gameObject()->AddComponent<SliderFillAnimation>();
    fill->m_slider = slider;
    return fill;
  }
};

}  // namespace garage::test
