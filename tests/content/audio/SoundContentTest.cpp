// The game's sounds, as the build makes them: every sound the sound groups list is
// there, in every language the project offers, and none is silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/audio/SoundGroups.h"
#include "content/localization/LanguageAudio.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "framework/settings/WYNSettings.h"

namespace content {
namespace {

// The game's sounds as the start-up makes them ready: the language's and the neutral ones.
void StartLocalization() {
  // Passing None leaves the choice to the start-up, which takes a stored language if there is one.
  // Preferences that should count must therefore be written before this call.
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Languages::Language::None);
}

// Looks the clip up by name in the current language's set and the neutral one; the result is null
// when the name is unknown.
std::shared_ptr<engine::AudioClip> Sound(const std::string& name) { return LanguageAudio::GetSoundByName(name, true); }

// Takes the largest absolute sample, so troughs count as much as crests: samples 0.2 and -0.7 give
// 0.7. A clip without samples gives 0 and fails the loudness checks.
float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.Data()) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(SoundContentTest, EverySoundTheGroupsListIsThereAndHeard) {
  engine::test::TestEngine t;
  StartLocalization();
  const SoundGroups& groups = SoundGroups::Get();
  ASSERT_EQ(groups.groups.size(), 4u);
  for (const char* name : {"MUSIC", "FX", "VOICE", "SOUNDS"}) EXPECT_TRUE(groups.Entry(name)) << name;
  EXPECT_EQ(groups.GroupOf("Countdown Go"), AudioGroupSettings::VOICE);
  EXPECT_EQ(groups.GroupOf("Crash"), AudioGroupSettings::FX);
  EXPECT_EQ(groups.GroupOf(framework::WYNSettings::Settings().click_btn_sound), AudioGroupSettings::FX);

  for (const auto& entry : groups.groups) {
    for (const auto& sound : entry.sounds) {
      auto clip = Sound(sound);
      // Asserted because the next line dereferences the clip.
      ASSERT_TRUE(clip) << sound;
      EXPECT_GT(Peak(*clip), 0.1f) << sound;
    }
  }
  // Several tracks, each a loop of several seconds.
  const auto music = groups.Clips("MUSIC");
  ASSERT_GE(music.size(), 3u);
  for (const auto& track : music) EXPECT_GT(track->Length(), 10.0f) << track->Name();
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
}

TEST(SoundContentTest, TheCountdownSpeaksEveryOfferedLanguage) {
  engine::test::TestEngine t;
  StartLocalization();
  const SoundGroupEntry* voice = SoundGroups::Get().Entry("VOICE");
  ASSERT_TRUE(voice);
  for (auto language : framework::WYNSettings::Settings().available_languages) {
    Languages::SetLanguage(language);
    // Confirms the switch took effect, since Sound() below answers for whichever language is
    // current.
    ASSERT_EQ(Languages::GetLanguage(), language);
    for (const auto& line : voice->sounds) {
      // Loads by the language's own folder instead of by name, so a line missing in one language
      // cannot be covered by a clip from elsewhere.
      auto clip = engine::AudioClip::LoadAsset(std::string(LocalizationResources::multilanguage_path) +
                                               std::string(framework::EnumName(language)) + "/" + line);
      ASSERT_TRUE(clip) << framework::EnumName(language) << " " << line;
      // Shared pointers compare by address, so this holds only if both lookups answer the same
      // clip object and not two equal copies.
      EXPECT_EQ(Sound(line), Sound(line)) << "loaded once";
      EXPECT_GT(Peak(*clip), 0.1f);
    }
  }
  // Names compare ignoring case; a missing one is reported.
  EXPECT_TRUE(Sound("countdown go"));
  EXPECT_FALSE(Sound("No Such Sound"));
  EXPECT_TRUE(t.HasLog("Sound [No Such Sound] not found!", engine::LogType::Error));
}

TEST(SoundContentTest, TheStoredLanguagePicksTheVoiceWhenTheProjectOffersIt) {
  engine::test::TestEngine t;
  // Stored before the start-up runs, because that is when the preference is read.
  engine::PlayerPrefs::SetInt("CurrentLanguage", static_cast<int>(Languages::Language::Russian));
  StartLocalization();
  EXPECT_EQ(Languages::GetLanguage(), Languages::Language::Russian);
  auto russian = Sound("Countdown 3");
  Languages::SetLanguage(Languages::Language::English);
  // Compares clip objects, not samples. The variable still holds the Russian clip, so a newly
  // loaded one cannot reuse its address and look the same.
  EXPECT_NE(Sound("Countdown 3"), russian);
}

}  // namespace
}  // namespace content
