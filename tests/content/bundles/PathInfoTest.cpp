/*
 * Checks the addresses PathInfo builds from a root, platform folder, version folder, language name
 * and file part, both for bundles on the server and for those stored in the application. The
 * fixture writes the global settings and the platform that these addresses depend on before each
 * test, so a test may change them freely afterwards. Text form, flags, equality and hashing are
 * covered as well.
 */
#include "content/bundles/PathInfo.h"

#include <gtest/gtest.h>

#include "engine/testing/TestEngine.h"
#include "framework/settings/WYNSettings.h"

namespace content {
namespace {

using Language = Languages::Language;

class PathInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& settings = framework::WYNSettings::Settings();
    settings.global_bundle_storage_path = "https://bundles.example/";
    settings.custom_global_assets_version = 12;
    settings.available_languages = {Language::English, Language::Russian, Language::German};
    // German is the one language stored in the application, so it resolves to the local folder
    // even when the path is not marked as main.
    settings.localized_local_storage = {Language::German};
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  }
  // Constructed together with the fixture, so the engine already exists when SetUp writes the
  // settings.
  engine::test::TestEngine engine_;
};

TEST_F(PathInfoTest, BundleAddressesFollowRootPlatformVersionLanguageAndFilePart) {
  const std::string streaming = PathInfo::StreamingAssetsPath();
  struct Case {
    PathInfo path;
    Language language;
    std::string expected;
  } cases[] = {
      {{".locale", false}, Language::English, "https://bundles.example/AndroidBundles/12/english.locale"},
      {{"nonlanguage.locale", false}, Language::None, "https://bundles.example/AndroidBundles/12/nonlanguage.locale"},
      {{"AndroidBundles", false}, Language::None, "https://bundles.example/AndroidBundles/12/AndroidBundles"},
      // Stored in the application: no server root and no version folder, even for "main".
      {{".locale", false}, Language::German, streaming + "/AndroidBundles/german.locale"},
      {{".locale", true}, Language::Russian, streaming + "/AndroidBundles/russian.locale"},
      {{"https://other.example/", ".LOCALE"}, Language::English, "https://other.example/AndroidBundles/12/english.LOCALE"},
  };
  // The language name is lower-cased and put before the file part, whose own case is kept: English
  // with .LOCALE gives english.LOCALE. With None the file part stands alone. A string as first
  // argument replaces the root from the settings.
  for (const Case& c : cases) EXPECT_EQ(c.path.Path(c.language), c.expected) << c.expected;

  // Changed only after the table, whose addresses need version 12; this value drops the version
  // folder altogether.
  framework::WYNSettings::Settings().custom_global_assets_version = PathInfo::without_version_folder;
  EXPECT_EQ(PathInfo(".locale", false).Path(Language::English), "https://bundles.example/AndroidBundles/english.locale");
}

TEST_F(PathInfoTest, TextsPlatformNamesAndFlags) {
  // The text form joins just root and file part, without platform or version folder.
  EXPECT_EQ(PathInfo("x.locale", false).ToString(), "https://bundles.example/x.locale");
  struct Case {
    engine::RuntimePlatform platform;
    const char* folder;
  } cases[] = {{engine::RuntimePlatform::Android, "AndroidBundles"},
               {engine::RuntimePlatform::IPhonePlayer, "iOSBundles"},
               {engine::RuntimePlatform::WindowsPlayer, "StandaloneWindowsBundles"},
               {engine::RuntimePlatform::LinuxPlayer, "LinuxPlayerBundles"}};
  for (const Case& c : cases) EXPECT_EQ(PathInfo::GetPlatformFolderName(c.platform), c.folder);

  PathInfo path("file", false);
  EXPECT_FALSE(path.IsUnique());
  EXPECT_TRUE(path.IsHttps(Language::English, true));
  EXPECT_TRUE(path.IsLocal(Language::German, true));
  path.SetUnique(true);
  EXPECT_TRUE(path.IsUnique());
  EXPECT_EQ(path.prefix, "");
  // English was a server path before; with the prefix emptied by SetUnique it now counts as local.
  EXPECT_TRUE(path.IsLocal(Language::English, true));
  EXPECT_EQ(PathInfo("a", "b"), PathInfo("a", "b"));
  EXPECT_NE(PathInfo("a", "b"), PathInfo("a", "c"));
  // Equal values must hash alike, or lookups in unordered containers would miss them.
  EXPECT_EQ(std::hash<PathInfo>{}(PathInfo("a", "b")), std::hash<PathInfo>{}(PathInfo("a", "b")));
}

}  // namespace
}  // namespace content
