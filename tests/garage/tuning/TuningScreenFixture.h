/*
 * Builds the paint and skin screens in code, so tests can drive the real handlers and look at
 * views, stored records and coins. The constructor wires the objects inside one awake batch, and a
 * test then adds preview cars with Car and acts on the handlers. Analytics calls and quest events
 * end up in one shared log, which lets a test compare their order across both channels. The
 * handlers reach coins, session and tuning records through the systems object, so it is set up
 * first.
 */
#pragma once
// The paint and skin screens on a headless engine with 1/64 s frames: the systems
// object (context, coins, session, tuning cache), the paint handler with its view,
// colour slider and preset buttons, the skin handler with its buttons, preview cars
// with their own materials, and a log of what a change sends (analytics and quest
// events, in order).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driving/cars/CarTuningSaveData.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/render/Material.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/ColorPresetHandler.h"
#include "garage/tuning/ColorPresetView.h"
#include "garage/tuning/PaintingTuningHandler.h"
#include "garage/tuning/PaintingTuningView.h"
#include "garage/tuning/SkinTuningHandler.h"
#include "garage/tuning/SkinTuningView.h"
#include "garage/tuning/SkinView.h"
#include "garage/ui/widgets/ColorSlider.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage::test {

class TuningScreenFixture : public ::testing::Test {
 protected:
  // Derived fixtures can pass another starting balance, for example a small one to test a refused
  // purchase.
  explicit TuningScreenFixture(int startCoins = 10000) {
    // The batch lasts until the constructor returns. Components are woken after their references
    // are set, so an Awake that reads a view or a slider finds it in place.
    engine::AwakeBatch batch;
    auto* systems = engine::GameObject::Create("[BOOT] Systems");
    auto* context = systems->AddComponent<framework::GameContext>();
    auto* provider = systems->AddComponent<economy::PreferenceCurrencyProvider>();
    // The starting balance is given as the provider's default, before the provider wakes, so no
    // currency change has to be made for it.
    provider->m_defaultValue = startCoins;
    coins = systems->AddComponent<economy::CurrencyManager>();
    coins->m_providers.emplace_back(provider);
    context->currencyManager = coins;
    context->gameSession = systems->AddComponent<economy::GameSession>();
    // No pointer is kept, because tests and handlers reach the loader through its Instance.
    systems->AddComponent<CarTuningLoader>();

    engine::GameObject* paintScreen = engine::GameObject::Create("PaintScreen");
    painting = paintScreen->AddComponent<PaintingTuningHandler>();
    paintView = paintScreen->AddComponent<PaintingTuningView>();
    painting->m_view = paintView;
    apply = engine::GameObject::Create("Apply", paintScreen->transform());
    paintView->m_applyButtons = {engine::Ref<engine::GameObject>(), apply};  // an empty slot is skipped
    price = engine::RectTransform::Create("Price", paintScreen->transform())->gameObject()->AddComponent<engine::Text>();
    paintView->m_priceTexts = {price};
    slider = paintScreen->AddComponent<ColorSlider>();
    slider->m_colorRedSlider = Slider("Red");
    slider->m_colorGreenSlider = Slider("Green");
    slider->m_colorBlueSlider = Slider("Blue");
    slider->m_colorAlphaSlider = Slider("Alpha");
    // With zero animation time here and in the four channel sliders, tests need not wait for the
    // sliders to move.
    slider->m_animationTime = 0.0f;
    painting->m_colorSlider = slider;

    presets = paintScreen->AddComponent<ColorPresetHandler>();
    presetPanel = engine::GameObject::Create("Presets", paintScreen->transform());
    // The same panel is the holder and the parent of the preset buttons, so a test can check its
    // visibility and its children through presetPanel.
    presets->m_holder = presetPanel;
    presets->m_viewHolder = presetPanel->transform();
    presets->m_paintingTuningHandler = painting;
    // The template is a function that builds a new button under the given parent on each call.
    // Image, button and view sit on one object, and the view gets its references before it is
    // returned.
    presets->m_viewTemplate = [](engine::Transform* parent) {
      auto* rect = engine::RectTransform::Create("Preset", parent);
      auto* image = rect->gameObject()->AddComponent<engine::Image>();
      auto* button = rect->gameObject()->AddComponent<engine::Button>();
      auto* view = rect->gameObject()->AddComponent<ColorPresetView>();
      view->m_image = image;
      view->m_button = button;
      return view;
    };

    engine::GameObject* skinScreen = engine::GameObject::Create("SkinScreen");
    skinView = skinScreen->AddComponent<SkinTuningView>();
    skins = skinScreen->AddComponent<SkinTuningHandler>();
    skins->m_view = skinView;
    // The skin handler works with the same paint handler the tests hold, so effects of a skin on
    // the paint can be seen through painting.
    skins->m_paintingHandler = painting;
    skinView->m_skinHolder = skinScreen->transform();
    skinView->m_viewTemplate = [](engine::Transform* parent) { return MakeSkinView("Skin", parent); };
    // The view for no skin is made once here and not by the template, but it sits under the same
    // parent as the views that the template makes.
    skinView->m_defaultView = MakeSkinView("NoSkin", skinScreen->transform());
    // Enter, apply and buy are plain objects without a Button component; tests can look at whether
    // they are shown but cannot click them.
    skinView->m_enterButton = engine::GameObject::Create("Enter", skinScreen->transform());
    skinView->m_applyButton = engine::GameObject::Create("SkinApply", skinScreen->transform());
    skinView->m_buyButton = engine::GameObject::Create("SkinBuy", skinScreen->transform());
    skinView->m_priceText =
        engine::RectTransform::Create("SkinPrice", skinScreen->transform())->gameObject()->AddComponent<engine::Text>();
    skinView->m_skinNameText =
        engine::RectTransform::Create("SkinName", skinScreen->transform())->gameObject()->AddComponent<engine::Text>();
    auto* toggleRect = engine::RectTransform::Create("UseColors", skinScreen->transform());
    skinView->m_useSkinColorsToggle = toggleRect->gameObject()->AddComponent<engine::Toggle>();

    // The handler is kept in a member because the destructor has to remove this same one.
    analytics = [this](const std::string& name, const economy::FieldTable&) { log.push_back("analytics:" + name); };
    economy::AnalyticsManager::OnLogEvent += analytics;
    auto& bus = quests::QuestsContext::EventBus();
    bus.AddListener<quests::RepaintCarEvent>([this](const quests::RepaintCarEvent&) { log.push_back("bus:RepaintCar"); });
    bus.AddListener<quests::RepaintCarRimsEvent>(
        [this](const quests::RepaintCarRimsEvent&) { log.push_back("bus:RepaintCarRims"); });
    bus.AddListener<quests::RepaintInteriorCarEvent>(
        [this](const quests::RepaintInteriorCarEvent&) { log.push_back("bus:RepaintInteriorCar"); });
    bus.AddListener<quests::ChangeSkinEvent>([this](const quests::ChangeSkinEvent&) { log.push_back("bus:ChangeSkin"); });
    bus.AddListener<quests::CurrencyTypedEvent>([this](const quests::CurrencyTypedEvent& e) {
      // The price is part of the entry, so a repaint at 100 logs "bus:CurrencyTyped:100" and a log
      // comparison checks the amount as well.
      log.push_back("bus:CurrencyTyped:" + std::to_string(e.Price));
    });
  }

  // OnLogEvent is static and outlives the test, while the handler captures this; left subscribed,
  // it would write into a destroyed log.
  ~TuningScreenFixture() override { economy::AnalyticsManager::OnLogEvent -= analytics; }

  // Static, because the skin template calls it from a lambda that captures nothing. The thumbnail
  // is a child with its own image, so the picture and the background can change separately.
  static SkinView* MakeSkinView(const std::string& name, engine::Transform* parent) {
    auto* rect = engine::RectTransform::Create(name, parent);
    auto* background = rect->gameObject()->AddComponent<engine::Image>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    auto* thumbnail = engine::RectTransform::Create("Thumbnail", rect)->gameObject()->AddComponent<engine::Image>();
    auto* view = rect->gameObject()->AddComponent<SkinView>();
    view->m_image = thumbnail;
    view->m_background = background;
    view->m_button = button;
    return view;
  }

  // A preview car with its own paint, wheel and interior materials.
  PreviewCar* Car(const std::string& id, unsigned paintPrice = 100, int presetCount = 2) {
    // Holds back the car's Awake until its config and materials are filled in at the end of this
    // function.
    engine::AwakeBatch batch;
    auto* car = engine::GameObject::Create(id)->AddComponent<PreviewCar>();
    car->m_config.m_id = id;
    car->m_config.m_paintPrice = paintPrice;
    car->m_config.m_defaultPaintColor = engine::Color(1, 1, 1, 1);
    car->m_config.m_defaultAttenuationColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    car->m_config.m_defaultWheelPaintColor = engine::Color(0, 0, 0, 1);
    car->m_config.m_defaultInteriourColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    for (int i = 0; i < presetCount; ++i) {
      // Spreads the presets evenly strictly between 0 and 1, so no two are equal: two presets get
      // 1/3 and 2/3. A count of 0 skips the loop and leaves the car without presets.
      const float v = static_cast<float>(i + 1) / static_cast<float>(presetCount + 1);
      car->m_config.m_colorPresets.push_back({engine::Color(v, 0.2f, 0.1f, 1), engine::Color(0.1f, v, 0.3f, 1)});
    }
    // The config is a plain member, so its Awake is called by hand, after the id, price, colours
    // and presets it may read.
    car->m_config.Awake();
    car->m_customizationConfig.m_id = id;
    // Each car gets new material objects; with shared ones, painting one car would recolour the
    // others.
    car->m_carPaintMaterial = std::make_shared<engine::Material>("CarPaint");
    car->m_wheelPaintMaterial = std::make_shared<engine::Material>("Lit");
    car->m_interiourPaintMaterial = std::make_shared<engine::Material>("Lit");
    return car;
  }

  int Coins() const {
    // Stays 0 if the lookup writes nothing.
    int value = 0;
    coins->GetCurrency(economy::CurrencyType::Coins, value);
    return value;
  }
  // Reads what the loader holds for the car, so a colour or skin that is only being previewed does
  // not show up here unless it was saved.
  driving::CarTuningSaveData Record(const PreviewCar* car) const {
    driving::CarTuningSaveData record;
    CarTuningLoader::Instance()->LoadTuning(car->config(), record);
    return record;
  }
  bool ApplyShown() const { return apply->ActiveSelf(); }
  std::string Price() const { return price->text(); }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s is 16 frames, and 0.1 s, or 6.4
  // frames, becomes 6.
  void StepFor(double seconds) { t.Step(static_cast<int>(seconds / kStep + 0.5)); }

  // Declared first, so the engine exists before the constructor body creates objects and is
  // destroyed after the other members.
  engine::test::TestEngine t{Frames64()};
  economy::CurrencyManager* coins = nullptr;
  PaintingTuningHandler* painting = nullptr;
  PaintingTuningView* paintView = nullptr;
  engine::GameObject* apply = nullptr;
  engine::Text* price = nullptr;
  ColorSlider* slider = nullptr;
  ColorPresetHandler* presets = nullptr;
  engine::GameObject* presetPanel = nullptr;
  SkinTuningView* skinView = nullptr;
  SkinTuningHandler* skins = nullptr;
  std::vector<std::string> log;

 private:
  engine::Action<const std::string&, const economy::FieldTable&> analytics;

  // Makes one colour channel: a slider and the animation that drives it on the same object. The
  // animation is returned, as that is what ColorSlider refers to.
  static SliderFillAnimation* Slider(const char* name) {
    auto* rect = engine::RectTransform::Create(name);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    auto* fill = rect->gameObject()->AddComponent<SliderFillAnimation>();
    fill->m_slider = slider;
    fill->m_animationTime = 0.0f;
    return fill;
  }
};

}  // namespace garage::test
