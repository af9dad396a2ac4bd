// The framework bundle loader against the local HTTPS server, the main manifest's cache
// counter, and the language sound bundles: loads, refusals and their attempts, the stall
// timeout, the alternative server, and a language switch that aborts a running load.

#include "content/bundles/LoadAssetBundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/bundles/BundleLoadingProgress.h"
#include "content/bundles/BundlesManager.h"
#include "content/bundles/LocalizationBundles.h"
#include "content/bundles/MainManifest.h"
#include "content/localization/LocalizationManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/settings/WYNSettings.h"
#include "framework/utils/Utils.h"
#include "platform/content/AssetBundleCache.h"
#include "tests/platform/content/ContentHostFixture.h"

namespace content {
namespace {

using Language = Languages::Language;

// Reads a packed bundle byte for byte; binary mode prevents any newline translation. A file that
// cannot be opened gives an empty string, which the first test asserts against.
std::string ReadMade(const std::string& file) {
  std::ifstream in(engine::Resources::GeneratedAssetsPath() / "StreamingAssets/AndroidBundles" / file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Members are initialised in the order they are declared, so the engine has to come before the
// host, which needs its data path.
struct BundleServer {
  engine::test::TestEngine t;
  platform::test::ContentHost host{t.DataPath()};
  std::vector<std::string> events;  // "DownloadFromServer" statuses

  BundleServer() {
    auto& settings = framework::WYNSettings::Settings();
    settings.global_bundle_storage_path = host.Server().Url("/Bundles/");
    // The same 12 reappears as the version folder in Path() and in the cache hash the tests
    // expect, so the three must change together.
    settings.custom_global_assets_version = 12;
    settings.asset_bundle_storage_enabled = true;
    settings.available_languages = {Language::English, Language::German, Language::Russian};
    settings.localized_local_storage = {};
    // The handler captures this, so the object must stay at one address while it is subscribed. It
    // keeps only the first field's value of each matching event, which the tests read as the
    // status.
    economy::AnalyticsManager::OnLogEvent += engine::Action<const std::string&, const economy::FieldTable&>(
        [this](const std::string& name, const economy::FieldTable& fields) {
          if (name == "DownloadFromServer") events.push_back(economy::FieldTable::ToText(fields.begin()->second));
        });
  }
  std::string Path(const std::string& file) const { return "/Bundles/AndroidBundles/12/" + file; }
  std::string Url(const std::string& file) { return host.Server().Url(Path(file)); }
  bool Has(const std::string& status) const { return std::find(events.begin(), events.end(), status) != events.end(); }

  // Runs one loader to its end; answers what its receivers got.
  LoadAssetBundle::Bundle Load(const std::shared_ptr<LoadAssetBundle>& loader, bool& called) {
    LoadAssetBundle::Bundle got;
    // Tells a receiver that was handed an empty bundle from one that was never called; the
    // returned bundle is empty in both cases.
    called = false;
    loader->OnComplete([&](LoadAssetBundle::Bundle bundle) {
      called = true;
      got = std::move(bundle);
    });
    loader->LoadAsync();
    EXPECT_TRUE(t.StepUntilWithin([&] { return loader->isDone(); }));
    return got;
  }
};

TEST(LoadAssetBundleTest, ABundleIsDownloadedCheckedCachedAndThenLoadedFromTheCache) {
  BundleServer s;
  const std::string bytes = ReadMade("english.locale");
  ASSERT_FALSE(bytes.empty()) << "the packer made the bundles";
  s.host.Server().Serve(s.Path("english.locale"), bytes);
  bool called = false;
  auto loader = std::make_shared<LoadAssetBundle>(s.Url("english.locale"));
  // Gives the loader the exact size and SHA-256 digest that the downloaded bytes have to match.
  loader->SetExpected(static_cast<std::int64_t>(bytes.size()), platform::ContentArchive::Sha256Hex(bytes));
  auto bundle = s.Load(loader, called);
  ASSERT_TRUE(called && bundle);
  EXPECT_EQ(bundle->LoadAllAudioClips().size(), 4u);
  EXPECT_TRUE(s.Has("Started"));
  EXPECT_TRUE(s.Has("Done"));
  EXPECT_TRUE(platform::AssetBundleCache::IsVersionCached(s.Url("english.locale"), loader->bundle_hash));
  EXPECT_EQ(loader->bundle_hash, platform::Hash128::FromNumber(12)) << "the global assets version";

  // Cleared so that the check for no events sees only what the second loader sends.
  s.events.clear();
  auto again = std::make_shared<LoadAssetBundle>(s.Url("english.locale"));
  EXPECT_TRUE(s.Load(again, called));
  EXPECT_TRUE(s.events.empty()) << "a cached version sends no Started";
  // Still one request after two loads, so the second bundle came from the cache and not from the
  // server.
  EXPECT_EQ(s.host.Server().Requests(s.Path("english.locale")), 1);
}

TEST(LoadAssetBundleTest, BadAnswersUseAttemptsAndEndWithNone) {
  struct Case {
    const char* name;
    std::function<void(BundleServer&, const std::string&)> serve;
    int requests;
    const char* status;
  } cases[] = {
      {"tampered", [](BundleServer& s, const std::string& bytes) {
         std::string bad = bytes;
         // Flips a single bit in the middle. The length still equals the expected size, so a size
         // check alone would not notice, and the server still answers 200.
         bad[bad.size() / 2] ^= 0x10;
         s.host.Server().Serve(s.Path("english.locale"), bad);
       }, 2, "Bundle is Null|Code:200"},
      {"cut short", [](BundleServer& s, const std::string& bytes) {
         // Only a third of the body arrives. The null status means that no particular event text
         // is checked for this case.
         s.host.Server().Truncate(s.Path("english.locale"), bytes, bytes.size() / 3);
       }, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BundleServer s;
    const std::string bytes = ReadMade("english.locale");
    c.serve(s, bytes);
    auto loader = std::make_shared<LoadAssetBundle>(s.Url("english.locale"));
    // Size and digest come from the untouched bytes, so both the altered and the shortened answer
    // disagree with them.
    loader->SetExpected(static_cast<std::int64_t>(bytes.size()), platform::ContentArchive::Sha256Hex(bytes));
    loader->SetWaitNetworkReachable(false);
    bool called = false;
    EXPECT_FALSE(s.Load(loader, called));
    EXPECT_TRUE(called) << "the receivers hear that it gave up";
    // Without network waiting each failure uses two attempts: three give up after the second request.
    EXPECT_EQ(s.host.Server().Requests(s.Path("english.locale")), c.requests);
    if (c.status) EXPECT_TRUE(s.Has(c.status));
    EXPECT_EQ(platform::AssetBundleCache::CachedVersionCount(s.Url("english.locale")), 0) << "nothing was cached";
  }
}

TEST(LoadAssetBundleTest, AMissingBundleTriesTheAlternativeServerPromptsTheUpdateAndEnds) {
  BundleServer s;
  // Set before the load starts, so the loader has a second server to turn to after the 404.
  BundlesManager::settings()->global_bundle_storage_alernativePath = s.host.Server().Url("/Mirror/");
  s.host.Server().Fail(s.Path("english.locale"), 404);
  auto loader = std::make_shared<LoadAssetBundle>(s.Url("english.locale"));
  bool called = false;
  EXPECT_FALSE(s.Load(loader, called));
  EXPECT_TRUE(called) << "a 404 never leaves the load waiting";
  EXPECT_EQ(s.host.Server().Requests(s.Path("english.locale")), 1);
  // The mirror gets the same platform folder, version and file name under its own root. No answer
  // is set up for that path, so the second try ends as not found too and the load finishes.
  EXPECT_EQ(s.host.Server().Requests("/Mirror/AndroidBundles/12/english.locale"), 1);
  EXPECT_TRUE(s.Has("Change server"));
  // The switch is static state of the class, not of the one loader that met the 404.
  EXPECT_TRUE(LoadAssetBundle::isUsingAlternativeServer());
  EXPECT_TRUE(s.Has("Not found " + s.host.Server().Url("/Mirror/AndroidBundles/12/english.locale")));
  EXPECT_TRUE(framework::WarningPanel::IsShown()) << "the player is asked to update";
}

TEST(LoadAssetBundleTest, ARequestThatStopsProgressingIsAbortedAfterThirtyFiveSeconds) {
  BundleServer s;
  s.host.Server().Stall(s.Path("english.locale"));
  auto loader = std::make_shared<LoadAssetBundle>(s.Url("english.locale"));
  // With no restarts allowed, a single stalled request has to end the load; otherwise the measured
  // time could span several tries.
  loader->SetWaitNetworkReachable(false).AllowRestartAfterError(0);
  bool called = false;
  loader->OnComplete([&](LoadAssetBundle::Bundle) { called = true; });
  const float start = engine::Time::UnscaledTime();
  loader->LoadAsync();
  ASSERT_TRUE(s.t.StepUntil([&] { return loader->isDone(); }, 60 * 60));
  const float elapsed = engine::Time::UnscaledTime() - start;
  EXPECT_TRUE(called);
  EXPECT_TRUE(s.Has("Timeout"));
  // The two bounds allow a window of one second: the lower one catches an abort that comes too
  // early, the upper one an abort that comes late.
  EXPECT_GE(elapsed, LoadAssetBundle::kStallSeconds);
  EXPECT_LT(elapsed, LoadAssetBundle::kStallSeconds + 1.0f);
  s.host.Server().ReleaseStalled();
}

TEST(LoadAssetBundleTest, TheManifestCounterRunsFromOneToFifteenAndSetsTheCacheVersion) {
  // Absent starts the counter at 1. A forced call moves it on, 14 to 15, and from 15 it wraps to
  // 1. An unforced call with a fresh time stamp and a delay of 7 keeps 3, while a delay of 0 makes
  // the check due at once and gives 4.
  struct Case {
    int stored;  // -1: absent
    bool forced;
    int delay;
    bool stampNow;
    int expected;
  } cases[] = {{-1, false, 7, false, 1}, {15, true, 7, true, 1}, {3, false, 7, true, 3}, {3, false, 0, true, 4},
               {14, true, 7, false, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    BundleServer s;
    BundlesManager::settings()->manifest_state = ManifestLogic::CheckAll;
    BundlesManager::settings()->update_manifest_delay = c.delay;
    if (c.stored >= 0) engine::PlayerPrefs::SetInt(MainManifest::cache_version_key, c.stored);
    if (c.stampNow) framework::Utils::SetCurrentTimeToPref(MainManifest::last_time_key);
    const std::string manifestText = R"({"bundles":[{"name":"english.locale","hash":"0000000000000000000000000000002a"},)"
                                     R"({"name":"nonlanguage.locale","hash":"0000000000000000000000000000002b"}]})";
    // The manifest is served under the platform folder's own name, so its path ends in
    // AndroidBundles/12/AndroidBundles.
    s.host.Server().Serve(s.Path("AndroidBundles"),
                          *platform::ContentArchive::Build("AndroidBundles", {{"AssetBundleManifest", manifestText}}));
    const platform::AssetBundleManifest* got = nullptr;
    int calls = 0;
    auto loader = MainManifest::GetManifest([&](const platform::AssetBundleManifest* m) { got = m, ++calls; }, c.forced);
    ASSERT_TRUE(loader);
    // Made before any step, while the first load is still running. Both callbacks raise the same
    // counter, which is why the wait below is for two calls.
    EXPECT_EQ(MainManifest::GetManifest([&](const platform::AssetBundleManifest*) { ++calls; }), loader)
        << "a second caller joins the running load";
    // Read before the engine steps, so the counter is already stored when the load starts, not
    // when it finishes.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MainManifest::cache_version_key), c.expected);
    // The cache version is the assets version times the counter plus one: a counter of 3 gives 12
    // * 4 = 48. A changed counter thus names another cache version, and since the counter is at
    // least 1 the result never equals the plain 12 of the other bundles.
    EXPECT_EQ(loader->bundle_hash, platform::Hash128::FromNumber(12u * static_cast<std::uint32_t>(c.expected + 1)));
    ASSERT_TRUE(s.t.StepUntilWithin([&] { return calls == 2; }));
    EXPECT_EQ(MainManifest::GetState(), MainManifest::State::Loaded);
    ASSERT_TRUE(MainManifest::instance());
    EXPECT_EQ(MainManifest::instance()->GetAssetBundleHash("english.locale").ToString(),
              "0000000000000000000000000000002a");
    auto languages = MainManifest::GetAvailableInManifes(MainManifest::instance());
    ASSERT_TRUE(languages);
    // Only English is expected although the manifest lists two bundles, because the nonlanguage
    // entry names no language.
    EXPECT_EQ(*languages, std::vector<Language>{Language::English});
    (void)got;
  }
}

TEST(LoadAssetBundleTest, TheLanguageSoundBundleArrivesRegistersItsClipsAndASwitchAbortsTheRunningLoad) {
  BundleServer s;
  for (const char* file : {"english.locale", "german.locale", "nonlanguage.locale"}) {
    s.host.Server().Serve(s.Path(file), ReadMade(file));
  }
  // Replaces the answer just set for English, so that load hangs and can be interrupted.
  s.host.Server().Stall(s.Path("english.locale"));
  // With None passed below and no language stored, the system language makes English the first
  // target.
  engine::Application::SetSystemLanguage("en_US");
  auto storage = std::make_shared<LocalizationBundles>();
  std::vector<Language> targets;
  // Subscribed before Initialize, so that the first target is recorded as well.
  storage->OnTargetChanged += engine::Action<Language>([&](Language l) { targets.push_back(l); });
  LocalizationManager::Initialize(storage, Language::None);
  storage->Start();
  // Waits until the server is really holding the English request; a switch made earlier would not
  // test aborting a running load.
  ASSERT_TRUE(s.t.StepUntilWithin([&] { return s.host.Server().StalledNow() == 1; }));
  // Kept in a local so that the English loader can still be asked for its state after the switch
  // has replaced it.
  auto first = BundlesManager::GetBundle(0)->loader;
  ASSERT_TRUE(first);
  LocalizationManager::SetLanguage(Language::German);
  EXPECT_TRUE(first->isDone()) << "the English load was aborted";
  ASSERT_TRUE(s.t.StepUntilWithin([&] { return storage->IsLanguageReady(); }));
  EXPECT_EQ(storage->loaded_lang, Language::German);
  EXPECT_EQ(targets, (std::vector<Language>{Language::English, Language::German}));
  // The shared sounds come in a bundle of their own and may arrive after the language is ready, so
  // they need a separate wait.
  ASSERT_TRUE(s.t.StepUntilWithin([&] { return !storage->nonlanguage_sounds.empty(); }));
  EXPECT_TRUE(LocalizationManager::GetSound("countdown 1")) << "the language's clips are registered";
  EXPECT_TRUE(LocalizationManager::GetSound("horn")) << "and the shared ones";
  s.host.Server().ReleaseStalled();
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// The percentage is cut off, not rounded: 0.999 shows 99%, so 100% does not appear before the end.
// At 1.0 the text is a single space and not an empty string.
TEST(BundleLoadingProgressTest, ThePercentTextIsWholePercentsAndABlankWhenDone) {
  struct Case {
    float progress;
    const char* text;
  } cases[] = {{0.0f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, " "}};
  for (const Case& c : cases) EXPECT_EQ(BundleLoadingProgress::PercentText(c.progress), c.text) << c.progress;
}

}  // namespace
}  // namespace content
