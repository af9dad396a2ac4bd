// The menu's settings view, driven by taps as a player does: every control shows what
// is stored, and changing it stores the setting it stands for.

#include <gtest/gtest.h>

#include <string>

#include "content/audio/AudioControllerBase.h"
#include "content/audio/AudioStream.h"
#include "content/localization/Languages.h"
#include "content/localization/LocalizationManager.h"
#include "economy/settings/GyroscopeSettings.h"
#include "economy/settings/SettingsProvider.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/garage/menu/MenuTestScene.h"

namespace garage {
namespace {

using economy::SettingEnum;
using economy::SettingsProvider;

// The second argument makes the search reach inactive objects too. The tests below rely on it when
// they find VibrationToggle or MetricSelector and expect ActiveSelf() to be false.
engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name, true); }
// Gives null when no object has the name. Only the name and the component type select the control,
// so both must match what the scene builder created.
template <typename T>
T* Get(const std::string& name) {
  engine::GameObject* go = Find(name);
  return go ? go->GetComponent<T>() : nullptr;
}

class SettingsViewTest : public ::testing::Test {
 protected:
  // The menu member is already constructed when this body runs, but its scene is loaded only by
  // Open(), so the size is set before any view is built.
  SettingsViewTest() { engine::Screen::SetSize(1920, 1080); }

  // Opens the menu and its settings view, and waits until the view has faded in.
  void Open() {
    menu.Load();
    // With 1/64 s frames this is 128 frames, and the 0.6 s waits in this fixture are 38 frames
    // (38.4 rounded).
    menu.StepFor(2.0);
    menu.Menu()->EnterView(test::MenuTestScene::View("SettingsView"));
    menu.StepFor(0.6);
  }
  // The assertion returns from Tap alone, not from the calling test, which goes on with its next
  // line. The name in the message tells which tap missed.
  void Tap(const std::string& name) {
    ASSERT_TRUE(engine::EventSystem::current()->Tap(name)) << name;
    menu.engine.Step(3);
  }
  // Leaves the view and comes back: its controls read the store again.
  void Reopen() {
    // The view has to be left completely before it is entered again, hence a wait after each
    // transition.
    menu.Views()->TransitionToPrevious();
    menu.StepFor(0.6);
    menu.Menu()->EnterView(test::MenuTestScene::View("SettingsView"));
    menu.StepFor(0.6);
  }

  test::MenuTestScene menu;
};

TEST_F(SettingsViewTest, GraphicsControlsShowAndStoreTheirSettings) {
  // Stored before the view opens, so the controls must show these values: 2 appears as "High", and
  // mirror mode 1 turns its toggle on.
  SettingsProvider::SetSetting(SettingEnum::ShadowQuality, 2);
  SettingsProvider::SetSetting(SettingEnum::PlayerCarMirrorMode, 1);
  Open();
  struct Case {
    const char* dropdown;
    SettingEnum key;
    const char* shown;  // nothing stored but the shadow quality
    // Both the index of the option in the list and the value expected in the store: picking "Item
    // 2: High" stores 2.
    int pick;
    const char* item;
  };
  const Case cases[] = {
      {"ShaderQualityDropdown", SettingEnum::ShaderQuality, "Low", 2, "Item 2: High"},
      {"ShadowQualityDropdown", SettingEnum::ShadowQuality, "High", 3, "Item 3: Very high"},
      {"CarShadowDropdown", SettingEnum::PlayerCarShadowMode, "Simple", 0, "Item 0: Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropdown);
    auto* dropdown = Get<engine::Dropdown>(c.dropdown);
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->CaptionText()->text(), c.shown);
    Tap(c.dropdown);
    // Fatal, because the item tapped next exists to be tapped only while the list is open.
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap(c.item);
    EXPECT_FALSE(dropdown->IsExpanded());
    // The fallback of -1 tells a stored value from a missing one. It matters most for the car
    // shadow, whose pick is 0.
    EXPECT_EQ(SettingsProvider::GetSetting(c.key, -1), c.pick);
  }
  // A change made elsewhere shows at once.
  SettingsProvider::SetSetting(SettingEnum::ShaderQuality, 1);
  // No frame runs between the store and this check, so the caption has to change within SetSetting
  // itself. The loop had left this setting at 2.
  EXPECT_EQ(Get<engine::Dropdown>("ShaderQualityDropdown")->CaptionText()->text(), "Medium");

  auto* reflections = Get<engine::Toggle>("ReflectionsToggle");
  auto* mirrors = Get<engine::Toggle>("MirrorsToggle");
  EXPECT_FALSE(reflections->IsOn());
  EXPECT_TRUE(mirrors->IsOn()) << "the stored mirror mode";
  Tap("ReflectionsToggle");
  Tap("MirrorsToggle");
  EXPECT_EQ(SettingsProvider::GetSetting(SettingEnum::PlayerCarRealtimeReflections, -1), 1);
  EXPECT_EQ(SettingsProvider::GetSetting(SettingEnum::PlayerCarMirrorMode, -1), 0);
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

TEST_F(SettingsViewTest, SoundTogglesAreOnWhileTheirSoundIsOffAndOnlySoundsIsStored) {
  // Set before the menu loads, so the test also shows that loading does not turn the sound back
  // on.
  content::AudioControllerBase::Mute(true, true);  // the player's choice of an earlier run
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  Open();
  auto* sounds = Get<engine::Toggle>("SoundsToggle");
  EXPECT_TRUE(sounds->IsOn()) << "the menu keeps the player's silence";
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  Tap("SoundsToggle");
  EXPECT_FALSE(sounds->IsOn());
  // The fallback is 0, so a missing key would fail here: the full volume must really have been
  // written.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(content::AudioControllerBase::kMainVolumeKey, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);

  Tap("MusicToggle");
  Tap("EffectsToggle");
  EXPECT_TRUE(content::AudioControllerBase::GetGroup(content::AudioGroupSettings::MUSIC)->IsMuted());
  EXPECT_TRUE(content::AudioControllerBase::GetGroup(content::AudioGroupSettings::FX)->IsMuted());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("wyngroupmutedMUSIC")) << "for this run only";
  // Nothing about the music was stored, so after this the toggle can only be on because it reads
  // the live state of the audio group.
  Reopen();
  EXPECT_TRUE(Get<engine::Toggle>("MusicToggle")->IsOn());
  EXPECT_FALSE(Find("VibrationToggle")->ActiveSelf()) << "vibration is offered on phones only";
}

TEST_F(SettingsViewTest, AButtonTapClicksThroughTheEffectsGroup) {
  Open();
  auto* fx = content::AudioControllerBase::GetGroup(content::AudioGroupSettings::FX);
  // Looks for a stream that is playing and holds the click clip. The name alone would not show
  // that the click is sounding now.
  auto clicking = [fx] {
    for (const auto& stream : fx->elements) {
      if (stream->playing && stream->GetClipName() == "Button - Click") return true;
    }
    return false;
  };
  EXPECT_FALSE(clicking());
  Tap("ReflectionsToggle");
  EXPECT_TRUE(clicking()) << "a toggle";
  // Lets the toggle's click run out. Otherwise its remainder could satisfy the button's check
  // below.
  menu.StepFor(1.0);
  ASSERT_FALSE(clicking());
  Tap("SpeedUnitsButton");
  EXPECT_TRUE(clicking()) << "a button";
}

TEST_F(SettingsViewTest, SpeedUnitSliderAndDialogAgree) {
  economy::SpeedMetric::SetSpeedUnit(1);
  Open();
  auto* slider = Get<engine::Slider>("SpeedUnitSlider");
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  // Moves the unit away from 1, so that the 1 expected after the dialog has to come from the
  // dialog.
  slider->SetValue(0.0f);
  EXPECT_EQ(economy::SpeedMetric::GetSpeedUnit(), 0);

  // The region is metric while the dialog picks mph, so the result cannot come from the region's
  // default.
  engine::RegionInfo::SetIsMetric(true);
  Tap("SpeedUnitsButton");
  ASSERT_TRUE(Find("MetricSelector")->ActiveSelf());
  Tap("MphButton");
  Tap("OkButton");
  EXPECT_FALSE(Find("MetricSelector")->ActiveSelf());
  EXPECT_EQ(economy::SpeedMetric::GetSpeedUnit(), 1);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "the slider shows the dialog's choice";
}

TEST_F(SettingsViewTest, TiltSensitivityFollowsTheSteeringType) {
  struct Case {
    int steeringType;  // -1: none stored
    float alpha;
    bool interactable;
  };
  // With no type stored the panel is visible but locked, type 0 unlocks it, and type 2 hides it
  // through its alpha.
  const Case cases[] = {{-1, 1.0f, false}, {0, 1.0f, true}, {2, 0.0f, false}};
  bool opened = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steeringType);
    if (c.steeringType < 0) {
      // The key is removed rather than set to -1, since a missing key is the case under test.
      engine::PlayerPrefs::DeleteKey(economy::GyroscopeSettings::SteeringTypeKey);
    } else {
      engine::PlayerPrefs::SetInt(economy::GyroscopeSettings::SteeringTypeKey, c.steeringType);
    }
    // The scene is loaded once, for the first case. Later cases re-enter the view so that it reads
    // the new steering type.
    if (opened) {
      Reopen();
    } else {
      Open();
      opened = true;
    }
    EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("TiltPanel")->Alpha(), c.alpha);
    EXPECT_EQ(Get<engine::Slider>("TiltSlider")->IsInteractable(), c.interactable);
  }
  // The fallback of 99 shows that a sensitivity of 0 is in the store by now, though this test
  // never wrote one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(economy::GyroscopeSettings::GyroscopeSensitivity, 99), 0);
  // Towards the right end the tilt steers harder: the slider at -10 stores 10.
  Get<engine::Slider>("TiltSlider")->SetValue(-10.0f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(economy::GyroscopeSettings::GyroscopeSensitivity, 0), 10);
}

TEST_F(SettingsViewTest, PickingALanguageRelabelsTheView) {
  Open();
  EXPECT_TRUE(Find("LanguagePicker")->ActiveSelf());
  Tap("LanguageButton");
  menu.StepFor(0.5);
  Tap("German");
  // The language need not change in the frame of the tap, so this waits for it. If it never
  // changes, the expectation below reports it.
  menu.engine.StepUntil([] { return content::Languages::GetLanguage() == content::Languages::Language::German; }, 200);
  menu.StepFor(0.2);
  EXPECT_EQ(content::Languages::GetLanguage(), content::Languages::Language::German);
  // Searched from the GraphicsSettings transform, so the title checked is the one of that panel.
  EXPECT_EQ(Find("GraphicsSettings")->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>()->text(),
            "Grafik");
  auto* dropdown = Get<engine::Dropdown>("ShaderQualityDropdown");
  EXPECT_EQ(dropdown->CaptionText()->text(), "Niedrig") << "the options follow the language";
  // Refilling the options must not count as a pick. A result of -1 means the key is still missing,
  // although the caption shows the first option.
  EXPECT_EQ(SettingsProvider::GetSetting(SettingEnum::ShaderQuality, -1), -1) << "relabelling stores nothing";
  Tap("ShaderQualityDropdown");
  ASSERT_EQ(dropdown->Items().size(), 3u);
  // Item names contain the label, so finding this one proves the open list is translated as well
  // as the caption.
  EXPECT_NE(Find("Item 1: Mittel"), nullptr);
}

}  // namespace
}  // namespace garage
