/*
 * Checks the settings toggles and the button click against the audio module's state. A sound
 * toggle that is on means silence: SetToggle carries the choice to the module and, for Sounds and
 * Vibro, on to PlayerPrefs, while AudioToggle::CurrentValue answers what is in force. MakeToggle
 * builds each toggle in the order the component needs. Every test creates its own engine before
 * the first toggle or click, so no choice is carried from one test to the next by a live object.
 */
#include "content/audio/AudioToggle.h"

#include <gtest/gtest.h>

#include "content/audio/AudioControllerBase.h"
#include "content/audio/AudioStream.h"
#include "content/audio/ButtonClickSound.h"
#include "content/audio/Vibration.h"
#include "content/localization/InitLocalization.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/Haptics.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsInterop.h"

namespace content {
namespace {

using Type = AudioToggle::ToggleType;

// The object stays inactive until `type` is set, because activation makes the component show its
// state or hide. The engine's Toggle is added first, for AudioToggle to find.
AudioToggle* MakeToggle(Type type) {
  auto* rect = engine::RectTransform::Create("Toggle");
  rect->gameObject()->SetActive(false);
  rect->gameObject()->AddComponent<engine::Toggle>();
  auto* toggle = rect->gameObject()->AddComponent<AudioToggle>();
  toggle->type = type;
  rect->gameObject()->SetActive(true);
  return toggle;
}

TEST(AudioToggleTest, EachToggleShowsItsStateAndOnlySoundsAndVibroSave) {
  engine::test::TestEngine t;
  // On a desktop platform the Vibro toggle would hide and fail the `active` check.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  struct Case {
    Type type;
    const char* savedKey;  // null: nothing stored
  };
  for (Case c : {Case{Type::Sounds, "WYNMainVolume"}, Case{Type::Vibro, "vibroEnabled"}, Case{Type::FX, nullptr},
                 Case{Type::Music, nullptr}, Case{Type::Voice, nullptr}}) {
    AudioToggle* toggle = MakeToggle(c.type);
    ASSERT_TRUE(toggle->active) << static_cast<int>(c.type);
    EXPECT_FALSE(toggle->toggle->IsOn()) << "sound on at first";
    toggle->SetToggle(true);
    EXPECT_TRUE(AudioToggle::CurrentValue(c.type)) << static_cast<int>(c.type);
    // A null savedKey ends the && before HasKey is called with it; the FX and music keys are
    // looked up after the loop instead.
    EXPECT_EQ(c.savedKey != nullptr && engine::PlayerPrefs::HasKey(c.savedKey), c.savedKey != nullptr)
        << static_cast<int>(c.type);
    toggle->SetToggle(false);
    EXPECT_FALSE(AudioToggle::CurrentValue(c.type));
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("wyngroupmutedFX"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("wyngroupmutedMUSIC"));
}

TEST(AudioToggleTest, TheSoundsToggleStoresSilenceAndTellsTheAdsLayer) {
  engine::test::TestEngine t;
  AudioToggle* sounds = MakeToggle(Type::Sounds);
  sounds->SetToggle(true);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("WYNMainVolume", 1.0f), 0.0f);
  EXPECT_TRUE(framework::AdsInterop::muteSounds());
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);

  // A ride's sound slider moves the listener; the toggle still shows the stored choice.
  engine::AudioListener::SetVolume(0.7f);
  // Switching the object off and on makes the toggle show its state anew. It reads the stored 0,
  // not the listener's 0.7, so it stays on.
  sounds->gameObject()->SetActive(false);
  sounds->gameObject()->SetActive(true);
  EXPECT_TRUE(sounds->toggle->IsOn());
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.7f) << "showing the state does not act on it";
}

TEST(AudioToggleTest, TheFxToggleMutesItsGroupUntilTheNextLaunch) {
  engine::test::TestEngine t;
  MakeToggle(Type::FX)->SetToggle(true);
  EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->IsMuted());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("wyngroupmutedFX"));
}

TEST(AudioToggleTest, RetiredAndOffPlatformTogglesHide) {
  engine::test::TestEngine t;
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(MakeToggle(Type::Vibro)->gameObject()->ActiveSelf());
  EXPECT_FALSE(MakeToggle(Type::MusicDeprecated)->gameObject()->ActiveSelf());
  EXPECT_TRUE(MakeToggle(Type::Voice)->gameObject()->ActiveSelf());
}

TEST(AudioToggleTest, AButtonClickPlaysTheClickSoundThroughAPauseAndVibrates) {
  engine::test::TestEngine t;
  // The click sound is looked up in the player's language, so localization must be ready before
  // Click.
  InitLocalization::Init();
  int buzzed = 0;
  // Durations are summed, so a second vibration would show as a larger total.
  engine::Haptics::SetHandler([&](std::int64_t ms) { buzzed += static_cast<int>(ms); });
  ButtonClickSound::Click();
  auto* fx = AudioControllerBase::GetGroup(AudioGroupSettings::FX);
  ASSERT_FALSE(fx->elements.empty());
  const auto& stream = fx->elements.back();
  EXPECT_TRUE(stream->playing);
  EXPECT_EQ(stream->GetClipName(), "Button - Click");
  EXPECT_TRUE(stream->src->IgnoreListenerPause());
  EXPECT_EQ(buzzed, ButtonClickSound::kVibrationMs);
}

}  // namespace
}  // namespace content
