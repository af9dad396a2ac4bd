// The remote content preloader against the local HTTPS content host: its whole run
// (sizes, progress text, per-key steps, "Done!", analytics, the switch to "Menu"), a
// start with everything cached, failed downloads, the fake failure, the debug mode and
// a catalogue that throws.

#include "content/remote/RemoteContentPreloader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/remote/PreloaderScene.h"
#include "content/remote/RemoteContentDebugPanel.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/LoadingScreenLayout.h"
#include "content/scenes/SceneLoader.h"
#include "devtools/RemoteContentDebugMenuBlock.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "platform/PlatformSettings.h"
#include "tests/platform/content/ContentHostFixture.h"

namespace content {
namespace {

using platform::RemoteContentCatalog;
using Result = RemoteContentPreloader::Result;

engine::test::TestEngine::Options Scenes() {
  engine::test::TestEngine::Options options;
  options.scenes = {{"Start", [](engine::Scene) {}}, {PreloaderScene::scene_name, &PreloaderScene::Build},
                    {"Menu", [](engine::Scene) {}}};
  return options;
}

// The order of the members matters: the content host is built in the engine's data folder, so the
// engine must be constructed first and destroyed last.
struct PreloaderRun {
  engine::test::TestEngine t{Scenes()};
  platform::test::ContentHost host{t.DataPath()};
  std::vector<std::pair<std::string, std::string>> events;  // name, first field's text
  std::vector<std::string> texts;                          // the progress line, as it changed

  // The packs are added before Publish, and the catalogue is configured once the host has
  // something to offer. The first pack holds two keys and the second one, so three keys need only
  // two downloads.
  PreloaderRun() {
    host.AddPack("cars", {{"Cars/a.json", std::string(3000, 'a')}}, {{"Test/A", "template"}, {"Test/B", "template"}});
    host.AddPack("maps", {{"Maps/m.json", std::string(5000, 'm')}}, {{"Test/M", "scene"}});
    host.Publish();
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.content.primaryHost = host.Host();
    platform::PlatformSettings::Set(settings);
    RemoteContentCatalog::Instance().Configure(host.Settings(/*remote=*/false));
    engine::SceneManager::LoadScene("Start");
    t.Step();
    // The loading screen is marked to survive scene changes, because the switch to "Menu" uses it
    // and a test looks at it after arriving there.
    engine::Object::DontDestroyOnLoad(LoadingScreenLayout::Build(nullptr)->gameObject());
    // The handler keeps a pointer to this object, so a PreloaderRun must stay where it was built
    // and not be copied or moved.
    economy::AnalyticsManager::OnLogEvent += engine::Action<const std::string&, const economy::FieldTable&>(
        [this](const std::string& name, const economy::FieldTable& fields) {
          // An event without fields is recorded with an empty text, since there is no first field
          // to read.
          events.emplace_back(name, fields.begin() == fields.end() ? "" : economy::FieldTable::ToText(fields.begin()->second));
        });
  }

  RemoteContentPreloader* Preloader() { return engine::Object::FindObjectOfType<RemoteContentPreloader>(); }

  // Opens the preloader scene and steps until it has its outcome and, when it moves
  // on by itself, until "Menu" is active.
  RemoteContentPreloader* Run(bool expectMenu = true) {
    // Old logs have to go first: the wait below ends at the "Download complete" line, and one left
    // by an earlier run would end it at once.
    t.ClearLogs();
    engine::SceneManager::LoadScene(PreloaderScene::scene_name);
    t.Step();
    RemoteContentPreloader* preloader = Preloader();
    EXPECT_TRUE(preloader);
    // The reference turns false when the preloader is destroyed with its scene, which can happen
    // while the steps below are still running.
    engine::Ref<RemoteContentPreloader> ref(preloader);
    EXPECT_TRUE(t.StepUntilWithin([&] {
      if (ref && ref->m_progressText) {
        const std::string& now = ref->m_progressText->text();
        // The line is sampled by polling and stored when it differs from the last sample, so a
        // text that lasts less than one poll is not recorded.
        if (texts.empty() || texts.back() != now) texts.push_back(now);
      }
      return t.HasLog("[ADR] :: Download complete with result");
    }));
    if (expectMenu) {
      // The scene's name alone is not enough: the loader may still be finishing its transition, so
      // the wait also asks for IsSwitching to be false.
      EXPECT_TRUE(t.StepUntil(
          [] { return engine::SceneManager::GetActiveScene().Name() == "Menu" && !SceneLoader::IsSwitching(); }, 600));
    }
    return preloader;
  }
  // The testers' way: the debug mode holds the automatic run back, the run is started
  // by hand and does not move on, so the progress line can be followed to its end.
  RemoteContentPreloader* RunByHand() {
    t.ClearLogs();
    // The debug mode must be on before the scene loads, or the preloader would start its automatic
    // run by itself.
    devtools::RemoteContentDebugMenuBlock::SetIsDebugMode(1);
    engine::SceneManager::LoadScene(PreloaderScene::scene_name);
    t.Step();
    RemoteContentPreloader* preloader = Preloader();
    EXPECT_TRUE(preloader);
    preloader->LoadRemoteContent();
    EXPECT_TRUE(t.StepUntilWithin([&] {
      const std::string& now = preloader->m_progressText->text();
      // The text is stored before the result is asked for, so the last line, such as "Done!", is
      // kept too.
      if (texts.empty() || texts.back() != now) texts.push_back(now);
      return preloader->HasResult();
    }));
    return preloader;
  }
  // Gives the first field of each matching event in the order of arrival; an empty list means that
  // no such event was sent.
  std::vector<std::string> Statuses(const std::string& event = "DownloadFromServer") const {
    std::vector<std::string> out;
    for (const auto& [name, status] : events) {
      if (name == event) out.push_back(status);
    }
    return out;
  }
};

TEST(RemoteContentPreloaderTest, AWholeRunDownloadsEveryMissingKeyShowsItsProgressAndGoesToMenu) {
  PreloaderRun run;
  // The expected download size is the sum of the two pack files, not of their contents or of the
  // keys.
  const std::int64_t total =
      static_cast<std::int64_t>(run.host.GetPack("cars").bytes.size() + run.host.GetPack("maps").bytes.size());
  run.Run();
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Total download size " + std::to_string(total)));
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Download complete with result Succeeded"));
  EXPECT_TRUE(RemoteContentPreloader::IsDownloaded());
  // One event reports the whole run; the three keys do not send one each.
  EXPECT_EQ(run.Statuses(), std::vector<std::string>{"Done|0"});
  // The second key shares the first one's pack: only two packs were fetched.
  EXPECT_EQ(run.host.Server().Requests(run.host.PackPath("cars")), 1);
  EXPECT_EQ(run.host.Server().Requests(run.host.PackPath("maps")), 1);
  EXPECT_EQ(RemoteContentCatalog::Instance().LiveHandles(), 0) << "every handle was released, cached keys' too";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu");
  EXPECT_TRUE(LoadingScreen::Instance()->IsShown()) << "the menu hides the loading screen";

  // A second start has everything in the cache.
  run.events.clear();
  // Clears the test's own records but not the content cache, so the second run finds both packs
  // already there.
  run.texts.clear();
  RemoteContentPreloader* again = run.Run();
  (void)again;
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Total download size 0"));
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Download complete with result UpdateNotRequired"));
  EXPECT_TRUE(RemoteContentPreloader::IsDownloaded());
  // With nothing to download the progress line is never filled in, not even with "0.00MB/0.00MB".
  EXPECT_TRUE(std::all_of(run.texts.begin(), run.texts.end(), [](const std::string& s) { return s.empty(); }));
  EXPECT_TRUE(run.Statuses().empty());
  // The count still stands at one from the first run, so the second start fetched nothing.
  EXPECT_EQ(run.host.Server().Requests(run.host.PackPath("cars")), 1);
}

TEST(RemoteContentPreloaderTest, TheProgressLineCountsTheKeysFinishedAndEndsWithDone) {
  PreloaderRun run;
  const std::int64_t cars = static_cast<std::int64_t>(run.host.GetPack("cars").bytes.size());
  const std::int64_t total = cars + static_cast<std::int64_t>(run.host.GetPack("maps").bytes.size());
  // The run by hand stays in its scene, so the line can be read up to its end and the pointer
  // remains usable afterwards.
  RemoteContentPreloader* preloader = run.RunByHand();
  EXPECT_EQ(preloader->LastResult(), Result::Succeeded);
  const std::string totalMb = RemoteContentPreloader::ByteToMegabyte(total);
  // Looks for the exact text anywhere in the recorded lines, since the number of lines in between
  // depends on how the bytes arrive.
  const auto seen = [&](const std::string& text) {
    return std::find(run.texts.begin(), run.texts.end(), text) != run.texts.end();
  };
  EXPECT_TRUE(seen("0.00MB/" + totalMb + "MB"));
  // After the first pack the line stands at its size at least.
  EXPECT_TRUE(seen(RemoteContentPreloader::ByteToMegabyte(cars) + "MB/" + totalMb + "MB")) << run.texts.size();
  EXPECT_EQ(run.texts.back(), "Done!");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), PreloaderScene::scene_name) << "a tester's run stays";
}

TEST(RemoteContentPreloaderTest, AFailedDownloadReportsTheFileAndTheGameStillGoesOn) {
  PreloaderRun run;
  // The pack that fails is the first one in turn, so a request for "maps" would show that the run
  // had carried on after the failure.
  run.host.Server().Fail(run.host.PackPath("cars"), 404);
  run.Run();
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Download complete with result Failed"));
  EXPECT_FALSE(RemoteContentPreloader::IsDownloaded());
  const auto statuses = run.Statuses();
  ASSERT_EQ(statuses.size(), 1u);
  // The status carries the HTTP code and the pack's file name. It is searched as part of the text
  // because what stands before it is not fixed here.
  EXPECT_NE(statuses[0].find("|404|cars.pack|0"), std::string::npos) << statuses[0];
  EXPECT_EQ(run.host.Server().Requests(run.host.PackPath("maps")), 0) << "the keys after the failure wait";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu");
}

TEST(RemoteContentPreloaderTest, TheFakeFailureEndsAtTheFirstKeyWithBytesToFetch) {
  PreloaderRun run;
  // The switch is set after the setup and before the scene opens, so the preloader sees it from
  // its first key on.
  RemoteContentDebugPanel::SetFakeDownloadFail(true);
  RemoteContentPreloader* preloader = run.RunByHand();
  EXPECT_EQ(preloader->LastResult(), Result::Failed);
  // rfind with position 0 tries the start of the text alone, which makes it a prefix check: the
  // last line still shows no bytes loaded.
  EXPECT_EQ(run.texts.back().rfind("0.00MB/", 0), 0u) << run.texts.back();
  // A run started by hand does not move on by itself, so the test asks for the game and then waits
  // for "Menu".
  preloader->LoadGame();
  EXPECT_TRUE(run.t.StepUntil([] { return engine::SceneManager::GetActiveScene().Name() == "Menu"; }, 600));
}

TEST(RemoteContentPreloaderTest, ACatalogueThatThrowsCountsAsFailedAndMenuFollows) {
  PreloaderRun run;
  engine::SceneManager::LoadScene(PreloaderScene::scene_name);
  // Before the preloader starts: every request the catalogue makes throws.
  RemoteContentCatalog::Instance().SetWebRequestOverride([](platform::WebRequest&) {
    throw std::runtime_error("the request hook broke");
  });
  run.t.Step();
  ASSERT_TRUE(run.t.StepUntilWithin([&] { return engine::SceneManager::GetActiveScene().Name() == "Menu"; }));
  EXPECT_TRUE(run.t.HasLog("the request hook broke"));
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Download complete with result Failed"));
  EXPECT_FALSE(RemoteContentPreloader::IsDownloaded());
}

TEST(RemoteContentPreloaderTest, TheDebugModeShowsThePanelAndWaitsForTheTesters) {
  PreloaderRun run;
  devtools::RemoteContentDebugMenuBlock::SetIsDebugMode(1);
  engine::SceneManager::LoadScene(PreloaderScene::scene_name);
  // Thirty frames give an automatic run ample time to begin, so the missing result and the missing
  // catalogue request below mean that it was held back.
  run.t.Step(30);
  RemoteContentPreloader* preloader = run.Preloader();
  ASSERT_TRUE(preloader && preloader->_remoteContentDebug);
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Debug mode enabled"));
  EXPECT_TRUE(preloader->_remoteContentDebug->IsShown());
  EXPECT_FALSE(preloader->HasResult());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), PreloaderScene::scene_name);
  // Not even the catalogue's hash has been asked for, so the testers can still change host and
  // path before the first request.
  EXPECT_EQ(run.host.Server().Requests("/AssetBundles/Laneshift/330/Android/catalog.hash"), 0);
  EXPECT_EQ(run.Statuses("NewUser").size(), 1u) << "a player who never chose a speed unit is new";
  // The testers pick the first fallback and the development path; their download then
  // asks the rewritten location.
  EXPECT_TRUE(RemoteContentCatalog::Instance().HasInternalIdTransform());
  // Unlike LoadRemoteContent, which RunByHand uses and which stays in the scene, this call goes on
  // to "Menu" after the download.
  preloader->StartLoadRemoteContent();
  engine::Ref<RemoteContentPreloader> ref(preloader);
  ASSERT_TRUE(run.t.StepUntilWithin([&] { return engine::SceneManager::GetActiveScene().Name() == "Menu"; }));
  EXPECT_TRUE(run.t.HasLog("[ADR] :: Download complete with result Succeeded"));
}

TEST(RemoteContentPreloaderTest, SizesReadAsMebibytesWithTwoDecimals) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  } cases[] = {{0, "0.00"}, {1572864, "1.50"}, {1048575, "1.00"}, {5242880, "5.00"}, {10485, "0.01"}};
  for (const Case& c : cases) EXPECT_EQ(RemoteContentPreloader::ByteToMegabyte(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace content
