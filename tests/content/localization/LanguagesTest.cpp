// Which language the player gets: the saved choice, the device, the Russian group, the
// main language; and the small rules around them.

#include <gtest/gtest.h>

#include <vector>

#include "content/localization/Languages.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "framework/settings/WYNSettings.h"

namespace content {
namespace {

using Language = Languages::Language;
using L = Language;

// Replaces the offered list in the shared settings. Both tests that use it call it after creating
// their TestEngine, and the list's order matters, because the main language and the next language
// are worked out from it.
void Offer(std::vector<Language> languages) {
  framework::WYNSettings::Settings().available_languages = std::move(languages);
}

TEST(LanguagesTest, DetectionGoesSavedDeviceRussianGroupThenMain) {
  struct Case {
    const char* name;
    std::vector<Language> offered;
    int saved;           // the stored number, 0 for none
    const char* device;  // the device locale
    bool checkAvailable;
    Language expected;
  };
  // Each row rules out the earlier sources until one answers. In the second row the saved 30 is
  // Russian, which is not among English and German, so the device's de_DE decides and German comes
  // out.
  const Case cases[] = {
      {"saved choice wins", {L::English, L::Russian}, 30, "en_US", true, L::Russian},
      {"saved choice no longer offered", {L::English, L::German}, 30, "de_DE", true, L::German},
      {"device language offered", {L::English, L::French}, 0, "fr_FR", true, L::French},
      {"Catalan counts as Spanish", {L::English, L::Spanish}, 0, "ca_ES", true, L::Spanish},
      {"Catalan without Spanish offered", {L::English, L::Russian}, 0, "ca_ES", true, L::English},
      {"Chinese simplified", {L::English, L::Chinese}, 0, "zh_CN", true, L::Chinese},
      {"Chinese traditional", {L::English, L::Chinese}, 0, "zh_TW", true, L::Chinese},
      {"Ukrainian reads Russian", {L::English, L::Russian}, 0, "uk_UA", true, L::Russian},
      {"Belarusian reads Russian", {L::English, L::Russian}, 0, "be_BY", true, L::Russian},
      {"Latvian without Russian offered", {L::English, L::German}, 0, "lv_LV", true, L::English},
      {"French device, English and Russian offered", {L::English, L::Russian}, 0, "fr_FR", true, L::English},
      {"main language without English is the first", {L::Russian, L::Spanish}, 0, "fr_FR", true, L::Russian},
      {"nothing offered: English", {}, 0, "fr_FR", true, L::English},
      {"unchecked takes the device as it is", {L::English}, 0, "fr_FR", false, L::French},
      {"unchecked still prefers an offered saved choice", {L::English, L::Russian}, 30, "fr_FR", false, L::Russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row keeps a saved number from reaching the next one. If the 30 of the
    // first rows stayed, the row with a French device would find Russian saved and offered, and
    // would not fall back to English.
    engine::test::TestEngine engine;
    Offer(c.offered);
    // A 0 stores nothing at all, so those rows run with the preference absent instead of set to
    // zero.
    if (c.saved) engine::PlayerPrefs::SetInt(Languages::settings_lang_pref, c.saved);
    engine::Application::SetSystemLanguage(c.device);
    EXPECT_EQ(Languages::DetectLanguage(c.checkAvailable), c.expected);
  }
}

TEST(LanguagesTest, DeviceLanguageNumbers) {
  struct Case {
    const char* device;
    engine::RuntimePlatform platform;
    // Compared as a plain number because a result such as 43 has no enumerator that could be
    // written here.
    int expected;
  };
  const Case cases[] = {
      {"ru_RU", engine::RuntimePlatform::Android, 30},
      {"af_ZA", engine::RuntimePlatform::Android, 0},       // Afrikaans reads as None
      {"tlh", engine::RuntimePlatform::Android, 43},        // unknown: no member, never offered
      {"hi_IN", engine::RuntimePlatform::Android, 50},      // Hindi through the locale's English name
      {"hi_IN", engine::RuntimePlatform::LinuxPlayer, 42},  // off Android the code passes through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    engine::test::TestEngine engine;
    engine::Application::SetSystemLanguage(c.device);
    engine::Application::SetPlatform(c.platform);
    EXPECT_EQ(static_cast<int>(Languages::GetOSLanguage()), c.expected);
  }
  // Both checks share this engine and change only the locale between them, so the answer has to
  // follow the device at the time of the call.
  engine::test::TestEngine engine;
  engine::Application::SetSystemLanguage("tr_TR");
  EXPECT_TRUE(Languages::IsMuslim());
  engine::Application::SetSystemLanguage("de_DE");
  EXPECT_FALSE(Languages::IsMuslim());
}

TEST(LanguagesTest, NextMainAndOverrideLanguages) {
  engine::test::TestEngine engine;
  Offer({L::English, L::Russian, L::German});
  engine::Application::SetSystemLanguage("de_DE");
  // Nothing is saved, so the device gives the current language. German is at index 2 of three, and
  // the step after it goes back to index 0, English.
  EXPECT_EQ(Languages::GetNextLanguage(), L::English) << "the last one wraps to the first";
  engine::Application::SetSystemLanguage("en_GB");
  EXPECT_EQ(Languages::GetNextLanguage(), L::Russian);
  engine::Application::SetSystemLanguage("fr_FR");
  // French has no position in the list, so the current language itself comes back.
  EXPECT_EQ(Languages::GetNextLanguage(), L::French) << "a language not offered has no next one";
  Offer({L::Russian, L::Spanish});
  EXPECT_EQ(Languages::GetMainLanguage(), L::Russian);

  EXPECT_EQ(Languages::GetOverrideLanguage(L::Lithuanian), L::Russian);
  EXPECT_EQ(Languages::GetOverrideLanguage(L::Polish), L::Polish);
  // This works on raw numbers: 5 and 41 are replaced by others, while 22 passes through unchanged.
  EXPECT_EQ(Languages::FinlterNotSupported(5), 34);
  EXPECT_EQ(Languages::FinlterNotSupported(41), 6);
  EXPECT_EQ(Languages::FinlterNotSupported(22), 22);
  framework::WYNSettings::Settings().localized_local_storage = {L::English, L::Russian};
  // The result is a position counted from zero: English is 0 and Russian 1. A language outside the
  // list gives -1.
  EXPECT_EQ(Languages::IndexOfLocalStorage(L::Russian), 1);
  EXPECT_EQ(Languages::IndexOfLocalStorage(L::None), -1);
  EXPECT_FALSE(Languages::IsLocalStorage(L::German));
  EXPECT_EQ(Languages::NameOf(static_cast<Language>(43)), "43");
}

}  // namespace
}  // namespace content
