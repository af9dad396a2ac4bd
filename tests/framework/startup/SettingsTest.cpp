/*
 * Reads the project settings from a JSON asset that the test supplies and checks defaults,
 * overrides, malformed input and the version derived from them. WYNSettings::Settings() also
 * passes the startup switch on to AwakeStatic, so the assets have to be in place before that call.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/TestEngine.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/AwakeStatic.h"
#include "tests/framework/TestAssets.h"

namespace framework {
namespace {

TEST(WYNSettingsTest, MissingAssetGivesTheDefaultsSilently) {
  engine::test::TestEngine t;
  test::UseAssets(t.DataPath() / "assets", {});
  const WYNSettingsData& s = WYNSettings::Settings();
  EXPECT_EQ(s.first_scene_name, "MainMenu");
  EXPECT_TRUE(s.static_awake_initialization);
  ASSERT_EQ(s.audio_groups.size(), 3u);
  EXPECT_FLOAT_EQ(s.audio_groups[0].volume_multiplier, 0.8f);
  EXPECT_TRUE(s.audio_groups[2].isSoloGroup);
  EXPECT_EQ(s.localized_text_path.prefix, "LanguageText/Text");
  EXPECT_EQ(s.custom_global_assets_version, 4294967295u);
  // A missing asset is a normal state and logs nothing, unlike a malformed one.
  EXPECT_TRUE(t.Logs().empty());
}

TEST(WYNSettingsTest, AssetFieldsOverrideDefaultsAndSetTheStartupSwitch) {
  engine::test::TestEngine t;
  test::UseAssets(t.DataPath() / "assets",
                  {{"ProjectSettings", R"({"first_scene_name": "Garage", "static_awake_initialization": false,
                                          "available_languages": [15], "transition_method": 2})"}});
  EXPECT_TRUE(AwakeStatic::Enabled());  // on until the settings are loaded
  const WYNSettingsData& s = WYNSettings::Settings();
  EXPECT_EQ(s.first_scene_name, "Garage");
  // Enumerations are stored as numbers: 15 reads as German and a transition method of 2 as None.
  EXPECT_EQ(s.available_languages, std::vector{content::Languages::Language::German});
  EXPECT_EQ(s.transition_method, content::TransitionMethod::None);
  EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);  // absent: default
  EXPECT_FALSE(AwakeStatic::Enabled());
  // With the switch off, Done() leaves by an exception, so what follows it in the caller does not
  // run.
  EXPECT_THROW(AwakeStatic::Done(), AwakeStatic::SkipAwakeStatic);
}

TEST(WYNSettingsTest, MalformedAssetIsLoggedAndGivesTheDefaults) {
  // The first text breaks off and cannot be parsed; the second is valid JSON with a number where a
  // string belongs. Both end in one error and the defaults.
  for (const char* json : {R"({"first_scene_name": )", R"({"first_scene_name": 12})"}) {
    SCOPED_TRACE(json);
    engine::test::TestEngine t;
    test::UseAssets(t.DataPath() / "assets", {{"ProjectSettings", json}});
    EXPECT_EQ(WYNSettings::Settings().first_scene_name, "MainMenu");
    EXPECT_EQ(t.CountLogs(engine::LogType::Error), 1);
  }
}

TEST(WYNSettingsTest, SettingsBelongToOneEngineRun) {
  {
    // The inner block ends this engine before the next one is made, so the second run has to start
    // with the switch on again.
    engine::test::TestEngine t;
    test::UseAssets(t.DataPath() / "assets", {{"ProjectSettings", R"({"static_awake_initialization": false})"}});
    WYNSettings::Settings();
    EXPECT_FALSE(AwakeStatic::Enabled());
  }
  engine::test::TestEngine t;
  test::UseAssets(t.DataPath() / "assets", {});
  EXPECT_TRUE(AwakeStatic::Enabled());
  EXPECT_TRUE(WYNSettings::Settings().static_awake_initialization);
}

TEST(WYNSettingsTest, GlobalAssetsVersion) {
  struct Case {
    std::uint32_t custom;
    std::uint32_t version;
    std::string folder;
  };
  // The application's version is "0.1.0": its number is 10.
  ASSERT_EQ(engine::Application::Version(), "0.1.0");
  // 0 takes the application's number, 10, for version and folder. The default 4294967295 gives
  // version 1 and no folder. Another number, such as 7, is used as it is.
  for (const Case& c : {Case{0, 10, "10"}, Case{4294967295u, 1, ""}, Case{7, 7, "7"}}) {
    WYNSettingsData s;
    s.custom_global_assets_version = c.custom;
    EXPECT_EQ(s.global_assets_version(), c.version) << c.custom;
    EXPECT_EQ(s.global_assets_version_folder(), c.folder) << c.custom;
  }
}

}  // namespace
}  // namespace framework
