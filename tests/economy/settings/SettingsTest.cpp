/*
 * Follows a setting from SettingsProvider to the store, the engine, the car's components and the
 * settings screen. SetSetting writes the value to PlayerPrefs and raises settingChanged only when
 * it differs from the stored one; the fixture records those events in changes. The components
 * under test take stored values when they start and then react to the event, and the views also
 * write back what the player picks. Most tests assign a component's fields while its object is
 * inactive and then activate it.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "economy/settings/ApplyGlobalSettings.h"
#include "economy/settings/CarGraphicsSettingsLoader.h"
#include "economy/settings/CarMirrorSettingsLoader.h"
#include "economy/settings/DropdownSettingView.h"
#include "economy/settings/GyroscopeSettings.h"
#include "economy/settings/SettingsProvider.h"
#include "economy/settings/SpeedMetric.h"
#include "economy/settings/SpeedUnitSettings.h"
#include "economy/settings/ToggleSettingView.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasGroup.h"

namespace economy {
namespace {

using Change = std::pair<SettingEnum, int>;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // The fixture subscribes before a test creates its components, so a value is recorded before
    // any correction that a component makes in answer to it.
    SettingsProvider::settingChanged() += [this](SettingEnum key, int value) { changes.emplace_back(key, value); };
  }
  // What the store file holds, read through a second connection.
  bool SavedOnDisk(const std::string& key) {
    // After this the store in memory holds just what was saved, so a value set without a save is
    // gone for the rest of the test as well.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(engine::Application::PersistentDataPath() / "prefs.db");
    return engine::PlayerPrefs::HasKey(key);
  }
  std::vector<std::string> Keywords() const { return engine::Shader::EnabledKeywords(); }

  engine::test::TestEngine engine;
  std::vector<Change> changes;
};

TEST_F(SettingsTest, SetSettingStoresUnderTheNameRaisesAndSavesOnlyOnAChange) {
  // The second read gives 0, so the fallback of 3 passed to the first one was returned without
  // being stored.
  EXPECT_EQ(SettingsProvider::GetSetting(SettingEnum::ShadowQuality, 3), 3);
  EXPECT_EQ(SettingsProvider::GetSetting(SettingEnum::ShadowQuality), 0);
  struct Case {
    SettingEnum key;
    int value;
    bool raised;
  };
  // The rows build on each other through the store: ShaderQuality goes from absent to 0, stays 0,
  // then becomes 2.
  const Case cases[] = {
      {SettingEnum::ShaderQuality, 0, true},  // absent before: a change even to 0
      {SettingEnum::ShaderQuality, 0, false},
      {SettingEnum::ShaderQuality, 2, true},
      {SettingEnum::PlayerCarShadowMode, 1, true},
      {SettingEnum::PlayerCarShadowMode, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Str(static_cast<int>(c.key), " = ", c.value));
    changes.clear();
    // This key is set without a save. It reaches the file only if SetSetting saves the store,
    // which makes the save visible even where the setting's own value would not show it.
    engine::PlayerPrefs::SetInt("unsaved", 1);
    SettingsProvider::SetSetting(c.key, c.value);
    EXPECT_EQ(changes.size(), c.raised ? 1u : 0u);
    EXPECT_EQ(SavedOnDisk("unsaved"), c.raised) << "the store is saved only on a change";
    // After a raised row the probe key is on disk. It has to be removed there too, or the next row
    // would look saved.
    engine::PlayerPrefs::DeleteKey("unsaved");
    engine::PlayerPrefs::Save();
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShaderQuality"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCarShadowMode"), 1);
}

TEST_F(SettingsTest, GlobalSettingsReachTheEngine) {
  // Stored before the component exists, so the Medium resolution below can only come from its
  // reading the store at its start, not from an event.
  engine::PlayerPrefs::SetInt("ShadowQuality", 1);
  auto* apply = engine::GameObject::Create("settings")->AddComponent<ApplyGlobalSettings>();
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"QUALITY_LOW"})) << "the stored quality, 0 when none";
  EXPECT_EQ(engine::QualitySettings::GetShadowResolution(), engine::ShadowResolution::Medium);
  EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::All) << "the car shadow mode waits for a change";

  SettingsProvider::SetSetting(SettingEnum::ShaderQuality, 2);
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"QUALITY_HIGH"}));
  SettingsProvider::SetSetting(SettingEnum::ShaderQuality, 1);
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"QUALITY_MEDIUM"}));
  SettingsProvider::SetSetting(SettingEnum::ShaderQuality, 7);
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"QUALITY_MEDIUM"})) << "other values change nothing";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShaderQuality"), 7) << "and stay stored as they are";
  SettingsProvider::SetSetting(SettingEnum::ShadowQuality, 3);
  EXPECT_EQ(engine::QualitySettings::GetShadowResolution(), engine::ShadowResolution::VeryHigh);
  // Mode 1 turns the engine's shadows off and mode 2 turns them on again; until the first change
  // they keep the engine's own state.
  SettingsProvider::SetSetting(SettingEnum::PlayerCarShadowMode, 1);
  EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::Disable);
  SettingsProvider::SetSetting(SettingEnum::PlayerCarShadowMode, 2);
  EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::All);

  changes.clear();
  // The component answers an out-of-range value by setting the nearest allowed one through the
  // provider. So 5 is stored and raised first, then 2 replaces it with a second event. In the same
  // way -4 ends as 0 below.
  SettingsProvider::SetSetting(SettingEnum::PlayerCarMirrorMode, 5);
  EXPECT_EQ(changes, (std::vector<Change>{{SettingEnum::PlayerCarMirrorMode, 5}, {SettingEnum::PlayerCarMirrorMode, 2}}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCarMirrorMode"), 2);
  SettingsProvider::SetSetting(SettingEnum::PlayerCarRealtimeReflections, -4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCarRealtimeReflections"), 0);

  // A disabled component no longer reacts: 9 stays stored as it is, and ShaderQuality 0 leaves the
  // MEDIUM keyword from before.
  apply->SetEnabled(false);
  SettingsProvider::SetSetting(SettingEnum::PlayerCarMirrorMode, 9);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCarMirrorMode"), 9) << "nothing clamps while it is disabled";
  SettingsProvider::SetSetting(SettingEnum::ShaderQuality, 0);
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"QUALITY_MEDIUM"}));
}

TEST_F(SettingsTest, TheCarFollowsItsShadowReflectionAndMirrorSettings) {
  engine::PlayerPrefs::SetInt("PlayerCarRealtimeReflections", 1);
  auto* car = engine::GameObject::Create("car");
  auto* probe = engine::GameObject::Create("probe", car->transform());
  auto* shadow = engine::GameObject::Create("shadow", car->transform());
  // The shadow is switched off beforehand, so finding it active later proves that the loader
  // turned it on.
  shadow->SetActive(false);
  auto* mirrorObject = engine::GameObject::Create("mirror", car->transform());
  auto* renderer = mirrorObject->AddComponent<engine::MeshRenderer>();
  auto* mirrorCamera = mirrorObject->AddComponent<engine::Camera>();
  auto simple = std::make_shared<engine::Material>("Unlit");
  auto good = std::make_shared<engine::Material>("Lit");
  CarMirrorSettingsLoader* mirror = nullptr;
  {
    engine::AwakeBatch batch;
    // The car stays inactive while the loaders receive their objects and materials, so these are
    // in place when activation starts them.
    car->SetActive(false);
    auto* graphics = car->AddComponent<CarGraphicsSettingsLoader>();
    graphics->m_realtimeProbe = probe;
    graphics->m_shadow = shadow;
    mirror = mirrorObject->AddComponent<CarMirrorSettingsLoader>();
    mirror->m_renderer = renderer;
    mirror->m_simpleMaterial = simple;
    mirror->m_goodMaterial = good;
    mirror->m_mirrorObject = mirrorCamera;
  }
  car->SetActive(true);

  EXPECT_FALSE(probe->ActiveSelf()) << "the probe starts off whatever the setting";
  EXPECT_TRUE(shadow->ActiveSelf()) << "the simple shadow is the default";
  SettingsProvider::SetSetting(SettingEnum::PlayerCarRealtimeReflections, 1);
  EXPECT_FALSE(probe->ActiveSelf()) << "no change, no event";
  // The store already held 1, so the previous call was no change. Going from 1 to 2 raises the
  // event that the probe waits for.
  SettingsProvider::SetSetting(SettingEnum::PlayerCarRealtimeReflections, 2);
  EXPECT_TRUE(probe->ActiveSelf());
  // Mode 2 hides the simple shadow object; it is the same value for which ApplyGlobalSettings
  // turns the engine's shadows on.
  SettingsProvider::SetSetting(SettingEnum::PlayerCarShadowMode, 2);
  EXPECT_FALSE(shadow->ActiveSelf());

  struct Case {
    bool state;
    int setting;
    bool rendered;
  };
  // The mirror renders only with its state on and a setting above 0. The row with state false and
  // setting 2 shows that the state overrules the setting. The last row leaves the mirror
  // rendering, which the SetState check below starts from.
  for (const Case& c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 2, false}, Case{true, 2, true}}) {
    SCOPED_TRACE(engine::Str(c.state, " ", c.setting));
    mirror->m_state = c.state;
    mirror->UpdateSettings(c.setting);
    EXPECT_EQ(renderer->SharedMaterial(), c.rendered ? good : simple);
    EXPECT_EQ(mirrorCamera->Enabled(), c.rendered);
  }
  mirror->SetState(false);
  EXPECT_EQ(renderer->SharedMaterial(), simple);
  EXPECT_TRUE(mirrorCamera->Enabled()) << "the state alone leaves the mirror component";
  // Written to the field directly, so the simple material stays until an event arrives. The mode
  // was never stored, so 0 counts as a change, and 1 is then another change that brings the good
  // material back.
  mirror->m_state = true;
  SettingsProvider::SetSetting(SettingEnum::PlayerCarMirrorMode, 0);
  SettingsProvider::SetSetting(SettingEnum::PlayerCarMirrorMode, 1);
  EXPECT_EQ(renderer->SharedMaterial(), good);
  EXPECT_TRUE(mirrorCamera->Enabled());
}

TEST_F(SettingsTest, TheDropdownAndToggleViewsEditTheirSetting) {
  // Stored before the views exist, so the dropdown must come up on index 1, "Medium". The toggle's
  // key stays absent to let its default show.
  engine::PlayerPrefs::SetInt("ShaderQuality", 1);
  auto* go = engine::GameObject::Create("views");
  auto* dropdown = engine::GameObject::Create("dropdown", go->transform())->AddComponent<engine::Dropdown>();
  auto* toggle = engine::GameObject::Create("toggle", go->transform())->AddComponent<engine::Toggle>();
  {
    engine::AwakeBatch batch;
    go->SetActive(false);
    auto* quality = go->AddComponent<DropdownSettingView>();
    quality->m_toggle = dropdown;
    quality->m_valueNames = {"Low", "Medium", "High"};
    quality->m_key = SettingEnum::ShaderQuality;
    auto* mirror = go->AddComponent<ToggleSettingView>();
    mirror->m_toggle = toggle;
    mirror->m_key = SettingEnum::PlayerCarMirrorMode;
    mirror->m_defaultValue = true;
  }
  go->SetActive(true);
  engine.Step();
  EXPECT_EQ(dropdown->Options().size(), 3u);
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_TRUE(toggle->IsOn()) << "the toggle's default";
  EXPECT_TRUE(changes.empty()) << "showing the stored values sets nothing";

  // These calls take the place of the player's input. Each view writes its value through
  // SettingsProvider, with the switched-off toggle stored as 0.
  dropdown->SetValue(2);
  toggle->SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<Change>{{SettingEnum::ShaderQuality, 2}, {SettingEnum::PlayerCarMirrorMode, 0}}));
  changes.clear();
  // Here the change travels the other way, from the event to the dropdown. The view must not
  // answer with an event of its own, or two screens showing one setting could keep triggering each
  // other.
  SettingsProvider::SetSetting(SettingEnum::ShaderQuality, 0);
  EXPECT_EQ(dropdown->Value(), 0) << "the dropdown follows a change made elsewhere";
  EXPECT_EQ(changes.size(), 1u) << "without raising it again";
}

TEST_F(SettingsTest, SpeedUnitAndGyroscopeSliders) {
  auto* go = engine::GameObject::Create("sliders");
  auto* units = engine::GameObject::Create("units", go->transform())->AddComponent<engine::Slider>();
  // With whole numbers from 0 to 1 the slider's value is the unit itself, where 1 selects miles.
  units->SetMaxValue(1.0f);
  units->SetWholeNumbers(true);
  auto* gyro = engine::GameObject::Create("gyro", go->transform())->AddComponent<engine::Slider>();
  gyro->SetMinValue(-20.0f);
  gyro->SetMaxValue(20.0f);
  // Half transparent is neither of the results expected below, so an alpha of 1 or 0 must have
  // been set by the component.
  go->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  int gyroChanges = 0;
  {
    engine::AwakeBatch batch;
    go->SetActive(false);
    go->AddComponent<SpeedUnitSettings>()->slider = units;
    auto* gyroscope = go->AddComponent<GyroscopeSettings>();
    gyroscope->gyroSensitivitySlider = gyro;
    gyroscope->interactableIfSelected = true;
    gyroscope->gyroSensitivityChanged += [&] { ++gyroChanges; };
  }
  go->SetActive(true);
  EXPECT_FALSE(SpeedMetric::IsMetricSelected()) << "showing metric chooses nothing";
  // The fallback of 99 would show if the key were absent; reading 0 means that activation itself
  // stored the value.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("gyroSensetivity", 99), 0) << "minus the slider's 0 is stored";
  EXPECT_EQ(go->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f) << "visible with no steering stored";
  EXPECT_FALSE(gyro->Interactable()) << "but its slider waits for tilt steering";

  units->SetValue(1.0f);
  EXPECT_EQ(SpeedMetric::GetSpeedUnit(), 1);
  // The slider is stored with its sign turned, so -10 becomes 10. The check below carries it on:
  // 10 * 0.015 + 0.2 = 0.35.
  gyro->SetValue(-10.0f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("gyroSensetivity"), 10);
  // The listener was attached before activation, so a count of 1 shows that storing the first 0
  // raised nothing and only the move did.
  EXPECT_EQ(gyroChanges, 1);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetInt("gyroSensetivity") * 0.015f + 0.2f, 0.35f) << "the car's tilt sensitivity";

  // Switching the object off and on makes the components read the store again. The sliders return
  // to 1 and -10, and steering type 0 makes the tilt slider usable.
  go->SetActive(false);
  engine::PlayerPrefs::SetInt("steeringType", 0);
  go->SetActive(true);
  EXPECT_EQ(units->Value(), 1.0f);
  EXPECT_EQ(gyro->Value(), -10.0f);
  EXPECT_TRUE(gyro->Interactable());
  engine::PlayerPrefs::SetInt("steeringType", 2);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(go->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f) << "hidden for other steering";
}

}  // namespace
}  // namespace economy
