// Lookups by key and by sound name, and what making a language ready does, in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tests/framework/TestAssets.h"

namespace content {
namespace {

using engine::LogType;
using test::Language;

// The two spaces before "does" are part of the logged message and have to stay for the search to
// match.
constexpr const char* kMissingError = "Text with key 'nope'  does not exist .";
constexpr const char* kEarlyError = "You try to get the string [nope] early.";

TEST(LocalizationManagerTest, GetStringWithAndWithoutDefaultAndTable) {
  struct Case {
    const char* name;
    bool table;  // the English texts are loaded
    TextFormat format;
    const char* key;
    const char* defValue;  // nullptr: the one-argument GetString
    std::string expected;
    const char* error;  // nullptr: no error
  };
  // A missing key with no default gives "####" quietly, while an empty default gives "####" and an
  // error. Before a table is loaded a default is still returned, but the early error is logged,
  // unless the text format is none.
  const Case cases[] = {
      {"key in the table", true, TextFormat::JsonSingleRoot, "hud_pause_title", nullptr, "PAUSE", nullptr},
      {"key in the table over the default", true, TextFormat::JsonSingleRoot, "hud_pause_title", "Pause", "PAUSE",
       nullptr},
      {"keys are case-sensitive", true, TextFormat::JsonSingleRoot, "HUD_PAUSE_TITLE", "Play", "Play", nullptr},
      {"missing key, one argument", true, TextFormat::JsonSingleRoot, "nope", nullptr, "####", nullptr},
      {"missing key with a default", true, TextFormat::JsonSingleRoot, "nope", "Play", "Play", nullptr},
      {"missing key with an empty default", true, TextFormat::JsonSingleRoot, "nope", "", "####", kMissingError},
      {"before any table", false, TextFormat::JsonSingleRoot, "nope", "Play", "Play", kEarlyError},
      {"before any table, one argument", false, TextFormat::JsonSingleRoot, "nope", nullptr, "####", kEarlyError},
      {"project without text files", false, TextFormat::none, "nope", "Play", "Play", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    test::UseTexts({Language::English, Language::Russian}, c.format);
    // The rows that load a table leave the choice of language to detection, so the device has to
    // say English.
    engine::Application::SetSystemLanguage("en_US");
    if (c.table) {
      // Texts from the resources are in place when this returns, so the next line can check them
      // without stepping a frame.
      LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
      ASSERT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
    }
    // Drops whatever start-up logged. Rows without an expected error demand a count of zero, so
    // only the lookup below may add to it.
    engine.ClearLogs();
    std::string got =
        c.defValue ? LocalizationManager::GetString(c.key, c.defValue) : LocalizationManager::GetString(c.key);
    EXPECT_EQ(got, c.expected);
    if (c.error) {
      EXPECT_TRUE(engine.HasLog(c.error, LogType::Error));
    } else {
      EXPECT_EQ(engine.CountLogs(LogType::Error), 0);
    }
  }
}

TEST(LocalizationManagerTest, MakingALanguageReadyPutsItsTextsInPlaceBeforeTheHandlers) {
  struct Case {
    const char* name;
    Language target;
    bool save;
    std::string textSeenByHandler;  // what a handler reads for "lang_panel_title"
    int savedNumber;                // "CurrentLanguage" afterwards
  };
  // A saved number of 0 means that nothing was stored: it is what the preference reads as when
  // German is made ready with saving off.
  const Case cases[] = {
      {"Russian from the resources", Language::Russian, true, "Язык", 30},
      {"English from the resources", Language::English, true, "Language", 10},
      {"German without saving", Language::German, false, "Sprache", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    test::UseTexts({Language::English, Language::Russian, Language::German});
    std::vector<std::string> seen;
    // The handler looks up a text while the event is being raised. If the event came before the
    // new table, it would record the old text or the "?" default, and not "Russian:Язык".
    LocalizationManager::OnLanguageLoaded() += [&](Language lang) {
      seen.push_back(Languages::NameOf(lang) + ":" + LocalizationManager::GetString("lang_panel_title", "?"));
    };
    // This storage is used directly, without Initialize, yet the handler reads its texts through
    // the manager. Making a language ready therefore has to hand the table over as well.
    LocalizationResources storage;
    storage.SetReadyLanguage(c.target, c.save);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Languages::NameOf(c.target) + ":" + c.textSeenByHandler);
    EXPECT_EQ(storage.loaded_lang, c.target);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Languages::settings_lang_pref), c.savedNumber);
  }
  engine::test::TestEngine engine;
  int raised = 0;
  LocalizationManager::OnLanguageLoaded() += [&](Language) { ++raised; };
  LocalizationResources storage;
  // Saving is requested here too, but None stops before the event and leaves the storage not
  // ready.
  storage.SetReadyLanguage(Language::None, true);
  EXPECT_EQ(raised, 0) << "None makes nothing ready";
  EXPECT_FALSE(storage.IsLanguageReady());
}

TEST(LocalizationManagerTest, SwitchingLanguageSavesAndAnnouncesOnlyRealChanges) {
  engine::test::TestEngine engine;
  test::UseTexts({Language::English, Language::Russian});
  engine::Application::SetSystemLanguage("uk_UA");
  std::vector<Language> raised;
  // Subscribed before Initialize so that the first load is recorded as well. That is the single
  // entry counted after Russian is chosen again.
  LocalizationManager::OnLanguageLoaded() += [&](Language lang) { raised.push_back(lang); };
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("hud_pause_title"), "ПАУЗА");

  Languages::SetLanguage(Language::Russian);
  EXPECT_EQ(raised.size(), 1u) << "the language already loaded changes nothing";

  engine.ClearLogs();
  // French is not in the offered list, so the choice is refused with an error. The event is still
  // raised, carrying the unchanged Russian, so handlers must cope with hearing the same language
  // twice.
  Languages::SetLanguage(Language::French);
  EXPECT_TRUE(engine.HasLog("Language are not available for project French", LogType::Error));
  EXPECT_EQ(raised.back(), Language::Russian) << "the current language is announced again";
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);

  Languages::SetLanguage(Language::English);
  EXPECT_EQ(raised.back(), Language::English);
  EXPECT_EQ(LocalizationManager::GetString("hud_pause_title"), "PAUSE");
  engine.Step(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Languages::settings_lang_pref), 10);

  // An unknown name leaves the language alone; "russian" differs from "Russian" only in its first
  // letter and is not accepted.
  Languages::SetLanguageByName("russian");
  EXPECT_EQ(Languages::GetLanguage(), Language::English) << "names compare exactly";
  Languages::SetLanguageByName("Russian");
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
}

TEST(LocalizationManagerTest, SoundsComeFromTheLanguageThenTheNeutralTable) {
  engine::test::TestEngine engine;
  const auto assets = engine.DataPath() / "assets";
  // The numbers are languages: 10 is English and 30 is Russian, the same numbers that the saved
  // choice uses.
  framework::test::UseAssets(assets, {{"ProjectSettings", R"({"available_languages": [10, 30]})"}});
  // These two names differ only in case. They are separate files where the file system tells case
  // apart, but the same name to the sound table, which ignores it.
  test::WriteClip(assets / "Sounds/NonLanguage/Click.wav");
  test::WriteClip(assets / "Sounds/NonLanguage/click.wav");
  test::WriteClip(assets / "Sounds/NonLanguage/Engine.wav");
  // "Go" exists in both languages and has no neutral clip, "Engine" is only neutral, and "Click"
  // is neutral and Russian. Together they cover a language hit, a fall to the neutral table, and a
  // name found in both.
  test::WriteClip(assets / "Sounds/MultiLanguage/English/Go.wav");
  test::WriteClip(assets / "Sounds/MultiLanguage/Russian/Go.wav");
  test::WriteClip(assets / "Sounds/MultiLanguage/Russian/Click.wav");

  EXPECT_EQ(LocalizationManager::GetSound("go"), nullptr);
  EXPECT_TRUE(engine.HasLog("You try to get the AudioClip [go] early.", LogType::Error));

  engine::Application::SetSystemLanguage("en_US");
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
  EXPECT_TRUE(engine.HasLog("Can't add sound [click]", LogType::Exception)) << "a second clip of one name is refused";
  // Lookup ignores case, but the clip keeps the spelling of its file, so "GO" finds a clip named
  // "Go".
  auto go = LocalizationManager::GetSound("GO");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->Name(), "Go");
  ASSERT_NE(LocalizationManager::GetSound("engine"), nullptr);
  ASSERT_NE(LocalizationManager::GetSound("click"), nullptr);
  // English has no such clip, so this one is neutral. The capital letter shows that "Click" was
  // kept and the second file, "click", was the one refused.
  EXPECT_EQ(LocalizationManager::GetSound("click")->Name(), "Click");
  engine.ClearLogs();
  EXPECT_EQ(LocalizationManager::GetSound("no such sound"), nullptr);
  EXPECT_TRUE(engine.HasLog("Sound [no such sound] not found!", LogType::Error));

  Languages::SetLanguage(Language::Russian);
  auto russianClick = LocalizationManager::GetSound("Click");
  ASSERT_NE(russianClick, nullptr);
  // The pointers are compared because both clips are named "Click" and the name could not tell
  // them apart. The table's own keys are lower case, hence "click" here.
  EXPECT_NE(russianClick, LocalizationManager::storage()->nonlanguage_sounds.at("click"))
      << "the language's clip comes before the neutral one";

  // A null clip is refused with an error and does not disturb the tables; the next clip is added
  // and found as usual.
  LocalizationManager::AddSound(nullptr, true);
  EXPECT_TRUE(engine.HasLog("You try to add the NULL AudioClip", LogType::Error));
  LocalizationManager::AddSound(engine::AudioClip::Create("Beep", 1, 8000, std::vector<float>(8, 0.0f)), false);
  EXPECT_NE(LocalizationManager::GetSound("beep"), nullptr);
}

TEST(LocalizationManagerTest, AProjectWithoutNeutralSoundsMissesNothingSilently) {
  engine::test::TestEngine engine;
  framework::test::UseAssets(engine.DataPath() / "assets", {{"ProjectSettings", R"({"available_languages": [10]})"}});
  // English is passed outright, where the other tests pass None and leave the choice to detection.
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
  // An empty neutral table changes how a miss is reported: the lookup returns null without an
  // error. In the test above, where neutral sounds exist, the same kind of miss logs "not found!".
  LocalizationManager::storage()->nonlanguage_sounds.clear();  // the build's own sounds aside
  engine.ClearLogs();
  EXPECT_EQ(LocalizationManager::GetSound("anything"), nullptr);
  EXPECT_EQ(engine.CountLogs(LogType::Error), 0);
}

}  // namespace
}  // namespace content
