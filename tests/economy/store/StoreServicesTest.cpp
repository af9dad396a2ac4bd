/*
 * Exercises the store helpers: version order, market links, page parsing, icon files, the rating
 * prompt, and the review and update plug-ins. Generated pages either go straight to the parsers or
 * are served by a loopback HTTPS server, from which ApplicationInfo loads and caches its record.
 * The plug-in tests choose the bridge's answer first, then step frames until it has arrived on the
 * main thread. Where rows would disturb each other, each gets its own engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/common/Utf16Text.h"
#include "economy/session/PlayerProgress.h"
#include "economy/session/PlayerProgressService.h"
#include "economy/store/AccountInfo.h"
#include "economy/store/ApplicationInfo.h"
#include "economy/store/ApplicationInfoLoader.h"
#include "economy/store/ApplicationRaterProvider.h"
#include "economy/store/ConstSettings.h"
#include "economy/store/InAppReview.h"
#include "economy/store/InAppUpdateLoadable.h"
#include "economy/store/Texture2DUtils.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Sprite.h"
#include "framework/context/GameContext.h"
#include "platform/PlatformSettings.h"
#include "platform/store/AppReviewBridge.h"
#include "platform/store/AppUpdateBridge.h"
#include "platform/store/PluginThread.h"
#include "platform/store/StoreReview.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "tools/storepages/StorePages.h"
#include "tools/testserver/LocalHttpsServer.h"

namespace economy {
namespace {

using engine::RuntimePlatform;

TEST(ConstSettingsStoreTest, VersionsCompareByTheirParts) {
  struct Case {
    const char* a;
    const char* b;
    // Parts compare as numbers and a missing part counts as 0, so "2" comes before "10" and "1.0"
    // equals "1.0.0". GetVersionNumber could not give this order: its joined digits would make
    // 3.1.16 into 3116 and 3.2.0 into only 320.
    int order;
  } cases[] = {{"3.1.16", "3.2.0", -1}, {"3.2.0", "3.1.16", 1}, {"1.0", "1.0.0", 0},   {"1.0.10", "1.0.9", 1},
               {"2", "10", -1},         {"", "0.0.1", -1},       {"3.1.6b", "3.1.6", 0}, {"4.0", "3.99.99", 1}};
  for (const Case& c : cases) EXPECT_EQ(ConstSettings::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(ConstSettingsStoreTest, MarketLinksWithTheirCampaignTags) {
  engine::test::TestEngine t;
  platform::PlatformSettings settings;
  settings.store.iosStoreUrl = "https://apps.example";
  settings.store.dynamicLinkUrl = "https://go.example";
  platform::PlatformSettings::Set(settings);
  EXPECT_EQ(ConstSettings::GetMarketURL("a"), "");
  EXPECT_TRUE(t.HasLog("ConstSettings: GetMarketURL( app_alias ) is empty", engine::LogType::Error));
  EXPECT_EQ(ConstSettings::GetApplicationMarketURL(),
            "market://details?id=com.laneshift.game&referrer=utm_source%3DOpenSelf%26utm_medium%3Dwyn_referral");
  // An empty tag is left out, here the medium. The source is different: without it, as in the next
  // call, the other tags are dropped too and the plain link remains.
  EXPECT_EQ(ConstSettings::GetUTMLink("a.b", "promo", "", "spring", ""),
            "market://details?id=a.b&referrer=utm_source%3Dpromo%26utm_campaign%3Dspring");
  EXPECT_EQ(ConstSettings::GetUTMLink("a.b", "", "x", "y", ""), "market://details?id=a.b");
  engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(ConstSettings::GetMarketURL("123456"), "https://apps.example/us/app/id123456");
  // The store address is itself a parameter of the link and is therefore escaped whole, while the
  // tags follow as ordinary parameters. The last argument ends up in ibi and the numeric id in
  // isi.
  EXPECT_EQ(ConstSettings::GetUTMLink("123456", "promo", "mail", "", "com.x"),
            "https://go.example/?link=https%3A%2F%2Fapps.example%2Fapp%2Fapple-store%2Fid123456&ibi=com.x&isi=123456"
            "&utm_source=promo&utm_medium=mail&efr=1");
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "") << "no store record names this application's numeric id";
  engine::Application::SetPlatform(RuntimePlatform::WindowsPlayer);
  // Windows belongs to neither store, so even a well-formed alias gives an empty link.
  EXPECT_EQ(ConstSettings::GetMarketURL("a.b"), "");

  // Icon aliases name a file only when they are plain application names.
  engine::Application::SetPlatform(RuntimePlatform::Android);
  // The part from the slash on is dropped, so the name cannot lead into another folder.
  auto path = ConstSettings::GetStorageIconPath("com.other.game/extra");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, t.DataPath() / "WYNPromo" / "com.other.game.png");
  // The alias becomes a file name, so path steps, spaces, letters outside ASCII, a single letter
  // and a name of 151 characters give no path at all.
  for (const std::string& bad : std::vector<std::string>{"", "a", "..\\up", "a b", std::string(151, 'x'), "évil"}) {
    EXPECT_FALSE(ConstSettings::GetStorageIconPath(bad).has_value()) << bad;
  }
}

// Store pages over the loopback HTTPS server, with the test's authority trusted and
// the server's host as the stores' and the pictures' host.
class StorePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The authority's certificate has to be on disk and trusted before the first request, or the
    // client would refuse the loopback server's certificate.
    ASSERT_TRUE(ca.WriteCertificate(t.DataPath() / "test-ca.pem"));
    platform::WebClient::SetTestTrustedCaFile(t.DataPath() / "test-ca.pem");
    platform::PlatformSettings settings;
    settings.store.androidStoreUrl = server.Url("");
    settings.store.iosLookupUrl = server.Url("");
    settings.store.iosStoreUrl = server.Url("");
    // Pictures are accepted from this host. The icon on evil.example in the parsing test comes
    // back empty for that reason.
    settings.store.imageHosts = {"pictures.example"};
    platform::PlatformSettings::Set(settings);
  }
  // The trusted file is a static setting, so it would otherwise stay in force for later tests.
  void TearDown() override { platform::WebClient::SetTestTrustedCaFile({}); }

  // A page whose fields are all acceptable, which tests then spoil one by one. The name carries a
  // character entity that the parser drops, leaving the two spaces in "Laneshift  Racing". The
  // icon's address ends in the size that the parser searches for.
  static tools::StorePageContent Content() {
    return {"https://pictures.example/icon=w240-h240", "Laneshift &#8211; Racing", "?id=4242",
            "https://pictures.example/shot1.png", "Drive through endless traffic.", "3.1.16"};
  }

  engine::test::TestEngine t;
  tools::TestCertificateAuthority ca;
  // Members are built in the order of their declaration, and this one asks ca for its certificate,
  // so it must stay below ca.
  tools::LocalHttpsServer server{ca.Issue({"localhost"}, {"127.0.0.1"})};
};

TEST_F(StorePageTest, AndroidPagesParseAndHostileOnesAreTamed) {
  struct Case {
    const char* name;
    std::string page;
    bool parsed;
    std::string trackName, icon, screenshot, description, version, account;
  };
  // Each field is spoiled in its own way, and the page still parses. The name, the icon from a
  // foreign host and the javascript address become empty. The developer path ends before the quote
  // as ?id=1, and the version stops at the tag as "3.1.".
  tools::StorePageContent hostile = Content();
  hostile.iconUrl = "https://evil.example/steal=w240";
  hostile.name = "<script>alert(1)</script>Laneshift";
  hostile.screenshotUrl = "javascript:alert(1)";
  hostile.description = std::string(120, 'a') + "<img src=x onerror=y>";
  hostile.developerPath = "?id=1\" onclick=\"x";
  hostile.version = "3.1.<i>6</i>";
  tools::StorePageContent longText = Content();
  longText.description = std::string(101, 'd');
  tools::StorePageContent accents = Content();
  // In bytes this is 94 + 7 * 2 = 108. The parser keeps 95 characters, which are the 94 letters
  // and one accented one, or 96 bytes. A cut after 95 bytes would split that accented character.
  accents.description = std::string(94, 'e') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 101 characters
  // Descriptions of 101 characters or more are cut to 95 and end in "...". On a page above 400,000
  // bytes the early part is not searched: content behind 500,000 bytes of padding is found, but
  // content behind 1,000 bytes with the padding after it is not.
  const Case cases[] = {
      {"plain page", tools::StorePages::AndroidPage(Content()), true, "Laneshift  Racing",
       "https://pictures.example/icon=w240-h240", "https://pictures.example/shot1.png", "Drive through endless traffic.",
       "3.1.16", "store/apps/dev?id=4242"},
      {"over 400,000 bytes, content late", tools::StorePages::AndroidPage(Content(), 500'000), true,
       "Laneshift  Racing", "https://pictures.example/icon=w240-h240", "https://pictures.example/shot1.png",
       "Drive through endless traffic.", "3.1.16", "store/apps/dev?id=4242"},
      {"over 400,000 bytes, content early",
       tools::StorePages::AndroidPage(Content(), 1000) + tools::StorePages::Padding(499'000), false},
      {"hostile markup", tools::StorePages::AndroidPage(hostile), true, "", "", "", std::string(95, 'a') + "...",
       "3.1.", "store/apps/dev?id=1"},
      {"description of 101 characters", tools::StorePages::AndroidPage(longText), true, "Laneshift  Racing",
       "https://pictures.example/icon=w240-h240", "https://pictures.example/shot1.png", std::string(95, 'd') + "...",
       "3.1.16", "store/apps/dev?id=4242"},
      {"cut between characters", tools::StorePages::AndroidPage(accents), true, "Laneshift  Racing",
       "https://pictures.example/icon=w240-h240", "https://pictures.example/shot1.png",
       std::string(94, 'e') + "\xC3\xA9" + "...", "3.1.16", "store/apps/dev?id=4242"},
      {"no icon of the size", "<html><img src=\"https://pictures.example/a=w100\"></html>", false},
  };
  engine::Application::SetDebugBuild(true);  // the page that fails is kept for diagnosis
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parser starts from this record and fills in what the page says, so the bundleId given
    // here must come out unchanged.
    ApplicationInfo base;
    base.bundleId = "com.laneshift.game";
    auto info = ApplicationInfoLoader::ParseAndroidPage(c.page, base);
    ASSERT_EQ(info.has_value(), c.parsed);
    // A page that failed to parse has no fields to compare; its traces are checked after the loop.
    if (!info) continue;
    EXPECT_EQ(info->trackName, c.trackName);
    EXPECT_EQ(info->iconURL(), c.icon);
    EXPECT_EQ(info->imageURL(), c.screenshot);
    EXPECT_EQ(info->description, c.description);
    EXPECT_EQ(info->version, c.version);
    EXPECT_EQ(info->accountId(), c.account);
    EXPECT_EQ(info->bundleId, "com.laneshift.game");
  }
  EXPECT_TRUE(t.HasLog("Parse wrong Applciation page", engine::LogType::Warning));
  EXPECT_TRUE(std::filesystem::exists(engine::Application::TemporaryCachePath() / "LastPageAdContent.data"));
  EXPECT_LE(std::filesystem::file_size(engine::Application::TemporaryCachePath() / "LastPageAdContent.data"),
            ApplicationInfoLoader::kMaxDumpBytes);
}

TEST_F(StorePageTest, TheCurrentRecordRefreshesAtMostEveryTwoDays) {
  server.Serve("/store/apps/details", tools::StorePages::AndroidPage(Content()), "text/html");
  // From the application's own copy before any refresh.
  const ApplicationInfo* builtIn = ApplicationInfo::GetCurrent();
  ASSERT_NE(builtIn, nullptr);
  EXPECT_EQ(builtIn->trackName, "Laneshift");

  int answers = 0;
  std::string first, second;
  auto request = ApplicationInfo::UpdateCurrent([&](const ApplicationInfo* i) { first = i ? i->version : "none"; ++answers; }, false);
  ASSERT_NE(request, nullptr);
  // Both callbacks are answered from one load, so answers reaches 2 while the server counts a
  // single request.
  auto joined = ApplicationInfo::UpdateCurrent([&](const ApplicationInfo* i) { second = i ? i->version : "none"; ++answers; }, false);
  EXPECT_EQ(joined, request) << "a second update joins the load in flight";
  ASSERT_TRUE(t.StepUntilWithin([&] { return answers == 2; }));
  EXPECT_EQ(first, "3.1.16");
  EXPECT_EQ(second, "3.1.16");
  EXPECT_EQ(server.Requests("/store/apps/details"), 1);
  EXPECT_EQ(ApplicationInfo::GetCurrent()->version, "3.1.16");
  EXPECT_TRUE(std::filesystem::exists(engine::Application::TemporaryCachePath() / "AppStoreInfo.json"));

  // Within two days the cache answers at once.
  std::string cached;
  // A null return means that no request was started. The callback has already run by then, as
  // cached is checked without stepping a frame.
  EXPECT_EQ(ApplicationInfo::UpdateCurrent([&](const ApplicationInfo* i) { cached = i ? i->trackName : ""; }, false), nullptr);
  EXPECT_EQ(cached, "Laneshift  Racing");
  EXPECT_EQ(server.Requests("/store/apps/details"), 1);

  // Two days later the store is asked again; a failed load answers null and keeps the record.
  engine::DateTime::SetNowOverride(engine::DateTime::UtcNow().AddDays(2.1));
  // With the server failing, a null answer shows that the outdated cache was not passed off as a
  // fresh result.
  server.Fail("/store/apps/details", 503);
  bool failed = false;
  ASSERT_NE(ApplicationInfo::UpdateCurrent([&](const ApplicationInfo* i) { failed = i == nullptr; }, false), nullptr);
  ASSERT_TRUE(t.StepUntilWithin([&] { return failed; }));
  EXPECT_TRUE(t.HasLog("Load Application Page error:", engine::LogType::Warning));
  // The failed load leaves the earlier record in place, so callers of GetCurrent still get 3.1.16.
  EXPECT_EQ(ApplicationInfo::GetCurrent()->version, "3.1.16");
  // The clock override is static and has to be cleared, or later tests would run two days ahead.
  engine::DateTime::SetNowOverride(std::nullopt);
}

TEST_F(StorePageTest, IosLookupAndDeveloperPages) {
  auto record = ApplicationInfoLoader::ParseiOSLookup(tools::StorePages::IosLookup(Content(), "com.laneshift.game", 987654));
  ASSERT_TRUE(record.has_value());
  // The lookup carries the ids as numbers, while the record holds them as text.
  EXPECT_EQ(record->trackId, "987654");
  EXPECT_EQ(record->artistId, "1234567");
  EXPECT_EQ(record->iconURL(), "https://pictures.example/icon=w240-h240");
  EXPECT_FALSE(ApplicationInfoLoader::ParseiOSLookup(tools::StorePages::IosLookup({}, "", 0)).has_value());
  EXPECT_TRUE(t.HasLog("AppiOSLookup is empty", engine::LogType::Error));
  // The brackets balance, so this is well-formed JSON, but a hundred nested arrays contain no
  // record and must be turned down without trouble.
  EXPECT_FALSE(ApplicationInfoLoader::ParseiOSLookup(std::string(100, '[') + std::string(100, ']')).has_value());

  // On iOS the code is that of a country, se for Sweden, and on Android that of a language, sv for
  // Swedish. Hindi gets us on iOS.
  EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(content::Languages::Language::Swedish, RuntimePlatform::IPhonePlayer), "se");
  EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(content::Languages::Language::Swedish, RuntimePlatform::Android), "sv");
  EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(content::Languages::Language::Hindi, RuntimePlatform::IPhonePlayer), "us");

  // The developer page names its first application past byte 190,000.
  server.Serve("/store/apps/dev", tools::StorePages::AndroidDeveloperPage("com.first.app", 200'000, 240'000), "text/html");
  std::optional<std::string> found;
  bool answered = false;
  AccountInfo account(RuntimePlatform::Android, [&](std::optional<std::string> id) { found = id; answered = true; });
  ASSERT_NE(account.LoadMostImportantApp("store/apps/dev?id=4242"), nullptr);
  ASSERT_TRUE(t.StepUntilWithin([&] { return answered; }));
  EXPECT_EQ(found, std::optional<std::string>("com.first.app"));
  EXPECT_FALSE(AccountInfo::FindFirstApp(tools::StorePages::AndroidDeveloperPage("com.first.app", 100'000, 240'000),
                                         RuntimePlatform::Android))
      << "before the window";
  // The name now lies inside the searched window, so it is refused for its markup and not for its
  // position.
  EXPECT_FALSE(AccountInfo::FindFirstApp(tools::StorePages::AndroidDeveloperPage("x\"><script>", 200'000, 240'000),
                                         RuntimePlatform::Android));
  // Cleared so that the next call's own answer can be seen. An address outside the store starts no
  // request, and the callback runs at once with no application, overwriting the one found before.
  answered = false;
  EXPECT_EQ(account.LoadMostImportantApp("https://elsewhere.example/x"), nullptr);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(found.has_value());
}

TEST(Texture2DUtilsTest, IconsAreCachedAsPngAndCorruptOnesDeleted) {
  engine::test::TestEngine t;
  engine::Texture2D icon(4, 2, engine::Color32(200, 30, 40, 255));
  // One blue corner makes the picture's orientation visible: if the rows were turned over on the
  // way to the file and back, blue would appear at (0, 1).
  icon.SetPixel(0, 0, engine::Color32(0, 0, 255, 255));
  Texture2DUtils::CacheLikeIconFor("com.other.game", icon);
  std::shared_ptr<engine::Sprite> sprite;
  ASSERT_TRUE(Texture2DUtils::TryLoadIconFor("com.other.game", sprite));
  auto texture = std::static_pointer_cast<engine::Texture2D>(sprite->texture());
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(texture->GetPixel(0, 0).b, 255) << "rows keep their order";
  EXPECT_EQ(texture->GetPixel(3, 1).r, 200);
  EXPECT_FALSE(Texture2DUtils::EncodeToJPG(icon).empty());

  const auto path = *ConstSettings::GetStorageIconPath("com.broken.game");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(path) << "not a picture";
  EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("com.broken.game", sprite));
  EXPECT_TRUE(t.HasLog("Can't read content at", engine::LogType::Error));
  // The unreadable file is deleted, so a later call finds the icon missing, as for
  // com.missing.game, and not broken again.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("com.missing.game", sprite));
}

TEST(ApplicationRaterTest, AsksOnceAfterEnoughPlay) {
  // One reason is enough for the prompt: 10 launches, 2 days, or a last session above 420 seconds.
  // The second row stays just under each limit with 9, 1 and exactly 420. The last row passes them
  // all but was asked before, which rules the prompt out.
  struct Case {
    int launches, days;
    float lastSession;
    int asked;
    bool prompt;
  } cases[] = {{10, 0, 0, 0, true},   {9, 1, 420, 0, false}, {1, 2, 0, 0, true},
               {1, 0, 421, 0, true},  {10, 5, 999, 1, false}};
  for (const Case& c : cases) {
    // A new engine for each row keeps one row's progress and recorded requests out of the next.
    engine::test::TestEngine t;
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    {
      engine::AwakeBatch batch;
      auto* context = systems->AddComponent<framework::GameContext>();
      // The context must have its progress service before the PlayerProgress() call below, which
      // reads through it.
      context->SetPlayerProgressService(systems->AddComponent<PlayerProgressService>());
    }
    // This refers to the live record, so the values set here are the ones the rater reads, and the
    // count it raises shows up in pass.
    GamePassData& pass = framework::GameContext::PlayerProgress()->PassData;
    pass.AppLauchCount = c.launches;
    pass.DaysLauchCount = c.days;
    pass.LastSessionDuration = c.lastSession;
    pass.ReviewModuleLauchCount = c.asked;
    engine::GameObject::Create("Rater")->AddComponent<ApplicationRaterProvider>();
    t.Step();
    SCOPED_TRACE(testing::Message() << c.launches << " launches, " << c.days << " days, " << c.lastSession << " s");
    EXPECT_EQ(platform::StoreReview::ReadRequests().size(), c.prompt ? 1u : 0u);
    // The prompt adds one to this count, and a count above 0 is what stops the second rater below.
    EXPECT_EQ(pass.ReviewModuleLauchCount, c.asked + (c.prompt ? 1 : 0));
    // The next start never asks again.
    engine::GameObject::Create("Rater")->AddComponent<ApplicationRaterProvider>();
    t.Step();
    EXPECT_EQ(platform::StoreReview::ReadRequests().size(), c.prompt ? 1u : 0u);
  }
}

TEST(InAppReviewTest, ThePluginAnswersOnItsThreadAndAFailureOpensTheStorePage) {
  // done must run exactly once for each answer. A completed review opens nothing, while a failing
  // or missing plug-in also opens the application's store page.
  for (auto answer : {platform::ReviewAnswer::Complete, platform::ReviewAnswer::Fail, platform::ReviewAnswer::Missing}) {
    engine::test::TestEngine t;
    std::string opened;
    engine::Application::SetOpenURLHandler([&](const std::string& url) { opened = url; });
    platform::AppReviewBridge::SetAnswer(answer);
    int done = 0;
    auto review = std::make_shared<InAppReviewAndroid>([&] { ++done; });
    review->launch();
    // Once the plug-in's thread has ended, its answer has been given. That done is still 0 then
    // shows that the answer was queued for the main thread and not delivered on the plug-in's own.
    platform::PluginThread::JoinAll();
    EXPECT_EQ(done, 0) << "callbacks reach the main thread in a later frame";
    t.Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(opened.empty(), answer == platform::ReviewAnswer::Complete) << static_cast<int>(answer);
    if (!opened.empty()) EXPECT_EQ(opened, ConstSettings::GetApplicationMarketURL());
  }
}

// An empty behaviour, needed because the update's routine has to be started on a component.
struct Host : engine::Behaviour {};

TEST(InAppUpdateTest, TheWorkItemEndsWhateverThePluginSays) {
  using Kind = platform::UpdateOffer::Kind;
  // Progress reaches 1 only for the download that completes. One of size 0 has no share to report,
  // so it stays at 0 and ends with the same "no answer" message as a plug-in that never replies.
  struct Case {
    const char* name;
    platform::UpdateOffer offer;
    float progress;
    const char* log;
  } cases[] = {
      {"no update", {Kind::None}, 0.0f, nullptr},
      {"download to the end", {Kind::Download, 8 * 1024 * 1024, 4, true}, 1.0f, nullptr},
      {"download of no size", {Kind::Download, 0, 2, true}, 0.0f, "Check app version: no answer"},
      {"silent plug-in", {Kind::Silent}, 0.0f, "Check app version: no answer"},
      {"missing plug-in", {Kind::Missing}, 0.0f, "Check app version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine t;
    platform::AppUpdateBridge::SetOffer(c.offer);
    auto item = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    // Shortened so that the rows without an answer run into the timeout well before the wait below
    // gives up.
    item->m_timeoutSeconds = 1.0f;
    // No size is known before the routine starts, so dots stand in for the byte count.
    EXPECT_EQ(item->GetProgressBytesString(), "...");
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(item->GetEnumerator());
    // The item has to finish in each row, even without an answer; one that never did would hold up
    // whatever waits for it.
    ASSERT_TRUE(t.StepUntilWithin([&] { return item->isDone(); }, 30.0));
    EXPECT_FLOAT_EQ(item->progress(), c.progress);
    if (c.log) EXPECT_TRUE(t.HasLog(c.log));
    // Joined inside the loop so that no plug-in thread is still running when this row's engine is
    // destroyed.
    platform::PluginThread::JoinAll();
  }
}

}  // namespace
}  // namespace economy
