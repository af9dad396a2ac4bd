// A language's texts from the application, from a download over verified HTTPS (kept
// in the text cache), from that cache on the next start, and what happens when any of
// them is broken.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "content/localization/LoadableLangText.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "engine/core/Application.h"
#include "engine/testing/TestEngine.h"
#include "platform/web/WebClient.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tools/testserver/LocalHttpsServer.h"

namespace content {
namespace {

using test::Language;
namespace fs = std::filesystem;

// The cache file is later compared with this string byte for byte, so the loader has to store the
// body as received and not a rewritten form of the parsed table.
const std::string kRussian = test::JsonTexts({{"hud_pause_title", "ПАУЗА"}, {"lang_panel_title", "Язык"}});

// What the loader's callback reported. Tests wait on the call count and not on the table, because
// a failed load also calls back, with a null table.
struct Delivery {
  int calls = 0;
  std::shared_ptr<LocalizationText> table;
  bool successfully = false;
  Language lang = Language::None;
};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so a missing cache shows up as a failed comparison.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One run of the game on a data folder that outlives it, with a content server whose
// certificate the run trusts.
class LoadableLangTextTest : public ::testing::Test {
 protected:
  // The certificate is written once, before any run begins, because each StartRun points the web
  // client at this file.
  void SetUp() override {
    fs::create_directories(data_);
    ASSERT_TRUE(ca_.WriteCertificate(data_ / "test-ca.pem"));
  }
  // The engine goes first, while its data folder still exists. The trusted certificate is set
  // through a static function and not held by the fixture, so it is cleared here to keep it from
  // later tests.
  void TearDown() override {
    run_.reset();
    platform::WebClient::SetTestTrustedCaFile({});
    fs::remove_all(data_);
  }

  // Acts as a restart of the game: the old engine is gone before the new one opens the same
  // folder, and the files stay, so a cached text survives. Settings are filled in again each time.
  // Only English is listed as local, which is why Russian has to come from the server.
  void StartRun() {
    run_.reset();
    engine::test::TestEngine::Options options;
    options.dataPath = data_;
    run_.emplace(options);
    platform::WebClient::SetTestTrustedCaFile(data_ / "test-ca.pem");
    test::UseTexts({Language::English, Language::Russian}, TextFormat::JsonSingleRoot,
                   server_.Url("/LanguageText/Text"), {Language::English});
  }

  // Reads the text path from the settings at the moment of the call, so a test that changes the
  // prefix must do it first. The callback holds a reference to the delivery, which therefore has
  // to live until the loader has reported.
  std::shared_ptr<LoadableLangText> Load(Language lang, Delivery& delivery) {
    auto item = std::make_shared<LoadableLangText>(
        framework::WYNSettings::Settings().localized_text_path, TextFormat::JsonSingleRoot,
        [&delivery](std::shared_ptr<LocalizationText> table, bool ok, Language l) {
          ++delivery.calls;
          delivery.table = std::move(table);
          delivery.successfully = ok;
          delivery.lang = l;
        },
        lang);
    // The callback can run before this returns. Cached and local texts are delivered that way, so
    // tests check the count straight after Load without stepping a frame.
    LoadableLangText::Start(item);
    return item;
  }

  // The name joins the language in lower case and the application's version, for example
  // "Textrussian0.1.0.t". A different version therefore looks for a different file.
  fs::path CacheFile(const std::string& version = "0.1.0") const {
    return engine::Application::TemporaryCachePath() / "CachedText" / ("Textrussian" + version + ".t");
  }

  engine::test::TestEngine& Run() { return *run_; }

  // The process id and the test's name keep tests that run at the same time out of each other's
  // folders.
  fs::path data_ = fs::temp_directory_path() / ("laneshift-langtext-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Must be declared before the server, whose initializer asks this authority for its certificate.
  // Members are built in the order of declaration.
  tools::TestCertificateAuthority ca_;
  tools::LocalHttpsServer server_{ca_.Issue({"localhost"}, {"127.0.0.1"})};
  std::optional<engine::test::TestEngine> run_;
};

TEST_F(LoadableLangTextTest, DownloadsOverHttpsThenReadsTheCacheOnTheNextStart) {
  server_.Serve("/LanguageText/Textrussian.json", kRussian, "application/json");
  StartRun();
  Delivery first;
  auto item = Load(Language::Russian, first);
  // The identifier is the prefix plus the language name in lower case. The ".json" is added only
  // for the request, as the path served above shows.
  EXPECT_EQ(item->identifier(), server_.Url("/LanguageText/Textrussian"));
  ASSERT_TRUE(Run().StepUntilWithin([&] { return first.calls > 0; }));
  EXPECT_TRUE(first.successfully);
  EXPECT_EQ(first.lang, Language::Russian);
  EXPECT_EQ(first.table->Get("hud_pause_title", ""), "ПАУЗА");
  EXPECT_FALSE(fs::exists(CacheFile())) << "the cache is written one frame after the table is handed over";
  Run().Step(1);
  EXPECT_EQ(ReadFile(CacheFile()), kRussian);
  Run().Step(1);
  EXPECT_TRUE(item->isDone());

  // The next start reads the cache at once and asks the server nothing.
  StartRun();
  Delivery second;
  Load(Language::Russian, second);
  EXPECT_EQ(second.calls, 1) << "the cache answers inside the first step";
  EXPECT_TRUE(second.successfully);
  EXPECT_EQ(second.table->Get("lang_panel_title", ""), "Язык");
  // The server belongs to the fixture and outlives the runs, so its count covers both. Still 1
  // means that the second start sent no request.
  EXPECT_EQ(server_.Requests("/LanguageText/Textrussian.json"), 1);

  // An update (another version string) downloads the texts again into a file of its own.
  StartRun();
  // Set before Load, because the version is part of the cache file's name. "Textrussian0.2.0.t"
  // does not exist yet, so the loader asks the server and the count rises to 2.
  engine::Application::SetVersion("0.2.0");
  Delivery third;
  Load(Language::Russian, third);
  ASSERT_TRUE(Run().StepUntilWithin([&] { return third.calls > 0; }));
  Run().Step(1);
  EXPECT_EQ(server_.Requests("/LanguageText/Textrussian.json"), 2);
  EXPECT_TRUE(fs::exists(CacheFile("0.2.0")));
  EXPECT_TRUE(fs::exists(CacheFile("0.1.0"))) << "old files are not removed";
}

TEST_F(LoadableLangTextTest, ACorruptCacheIsDeletedAndDownloadedAgain) {
  server_.Serve("/LanguageText/Textrussian.json", kRussian, "application/json");
  StartRun();
  // Four ways to be unreadable: an empty file, JSON that breaks off, something that is not JSON,
  // and valid JSON without the "data" list. Each pass ends with a good file in the cache, which
  // the next pass overwrites with its broken one.
  for (const char* broken : {"", "{\"data\":[{\"key\":", "<html>oops</html>", "{}"}) {
    SCOPED_TRACE(broken);
    test::WriteFile(CacheFile(), broken);
    Delivery delivery;
    Load(Language::Russian, delivery);
    // No frame has been stepped yet, so the deletion has to happen inside Load itself.
    EXPECT_FALSE(fs::exists(CacheFile())) << "the unreadable cache is gone before the download";
    ASSERT_TRUE(Run().StepUntilWithin([&] { return delivery.calls > 0; }));
    EXPECT_TRUE(delivery.successfully);
    Run().Step(1);
    EXPECT_EQ(ReadFile(CacheFile()), kRussian);
  }
}

TEST_F(LoadableLangTextTest, BrokenDownloadsReportFailureAndCacheNothing) {
  // The two servers fail for different reasons. The first has a certificate from an authority the
  // run was never told about. The second has one from the trusted authority, but issued for other
  // names, so only the host name check can refuse it.
  tools::TestCertificateAuthority stranger("Someone Else CA");
  tools::LocalHttpsServer untrusted(stranger.Issue({"localhost"}, {"127.0.0.1"}));
  tools::LocalHttpsServer misnamed(ca_.Issue({"content.example"}, {"10.1.2.3"}));
  for (auto* s : {&untrusted, &misnamed}) s->Serve("/LanguageText/Textrussian.json", kRussian, "application/json");
  // One server plays several faults under separate path prefixes. Nothing is served under
  // "/missing", which gives the 404 case.
  server_.Truncate("/t/LanguageText/Textrussian.json", kRussian, 10);
  server_.Serve("/e/LanguageText/Textrussian.json", "", "application/json");
  server_.Serve("/m/LanguageText/Textrussian.json", "<html>maintenance</html>", "text/html");
  struct Case {
    const char* name;
    std::string root;
    const char* logPart;
  };
  const Case cases[] = {
      {"untrusted certificate", untrusted.Url("/LanguageText/Text"), "certificate"},
      {"certificate for another host", misnamed.Url("/LanguageText/Text"), "certificate"},
      {"not found", server_.Url("/missing/LanguageText/Text"), "404"},
      {"cut transfer", server_.Url("/t/LanguageText/Text"), "failed"},
      {"empty body", server_.Url("/e/LanguageText/Text"), "is empty"},
      {"malformed body", server_.Url("/m/LanguageText/Text"), "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    // Has to follow StartRun, which sets the prefix back to the working server. With the root
    // ending in "/t/LanguageText/Text" the request goes to "/t/LanguageText/Textrussian.json".
    framework::WYNSettings::Settings().localized_text_path.prefix = c.root;
    Delivery delivery;
    Load(Language::Russian, delivery);
    ASSERT_TRUE(Run().StepUntilWithin([&] { return delivery.calls > 0; }));
    EXPECT_FALSE(delivery.successfully);
    EXPECT_EQ(delivery.table, nullptr);
    EXPECT_TRUE(Run().HasLog(c.logPart)) << c.logPart;
    // A good text is cached one frame after delivery, so the check waits beyond that point.
    // Looking at once would pass even if the bad body were about to be written.
    Run().Step(2);
    EXPECT_FALSE(fs::exists(CacheFile()));
  }
}

TEST_F(LoadableLangTextTest, LocalLanguagesReadTheResourceNamedByTheRootsLastFolder) {
  StartRun();
  // English is a local language, so this address is never contacted. Only its last folder is kept,
  // and with nothing after the slash the resource name becomes "LanguageText/english".
  framework::WYNSettings::Settings().localized_text_path.prefix = "https://cdn.example/texts/LanguageText/";
  framework::WYNSettings::Settings().localized_text_path.postfix = "";
  Delivery delivery;
  auto item = Load(Language::English, delivery);
  EXPECT_EQ(item->identifier(), "LanguageText/english");
  EXPECT_EQ(delivery.calls, 1);
  EXPECT_FALSE(delivery.successfully) << "no such resource";

  framework::WYNSettings::Settings().localized_text_path.prefix = "LanguageText/Text";
  Delivery shipped;
  Load(Language::English, shipped);
  ASSERT_TRUE(shipped.successfully);
  EXPECT_EQ(shipped.table->Get("hud_pause_title", ""), "PAUSE");

  Run().ClearLogs();
  Delivery refused;
  // The constructor alone reports the unsupported format; this loader is never started.
  LoadableLangText obsolete(
      framework::WYNSettings::Settings().localized_text_path, TextFormat::Obsolete,
      [&](auto, bool, Language) { ++refused.calls; }, Language::English);
  EXPECT_TRUE(Run().HasLog("LoadableLangText are not supported text format Obsolete", engine::LogType::Error));
}

// Through the manager: what reaches the screens when downloads fail or come late.
TEST_F(LoadableLangTextTest, TheManagerFallsBackToTheMainLanguageAndDropsLateTexts) {
  // The transfer itself succeeds and only the parsing fails. The manager then turns to English,
  // the main language, whose texts are local and need no server.
  server_.Serve("/LanguageText/Textrussian.json", "<html>maintenance</html>", "text/html");
  StartRun();
  engine::Application::SetSystemLanguage("ru_RU");
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
  ASSERT_TRUE(Run().StepUntilWithin([&] { return LocalizationManager::loaded_text_lang() == Language::English; }));
  // The chosen language and the language of the loaded texts are separate values. After a fallback
  // the choice stays Russian while the texts are English.
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("hud_pause_title"), "PAUSE") << "the main language's texts stand in";
  EXPECT_TRUE(Run().HasLog("Text file for Russian not found !", engine::LogType::Warning));

  // A download for Russian stalls; the player picks English meanwhile; Russian comes late.
  server_.Serve("/LanguageText/Textrussian.json", kRussian, "application/json");
  server_.Stall("/LanguageText/Textrussian.json");
  // Russian is already the current language, so going through English first makes the next line a
  // real change that starts a new download.
  Languages::SetLanguage(Language::English);
  Languages::SetLanguage(Language::Russian);
  // Waits until the request is held at the server. Switching to English sooner could happen before
  // any download was under way, and then nothing would arrive late.
  ASSERT_TRUE(Run().StepUntilWithin([&] { return server_.StalledNow() == 1; }));
  Languages::SetLanguage(Language::English);
  server_.ReleaseStalled();
  // The cache file is the sign that the late download was fully received: the text is kept for the
  // next start even though it is not shown. The two further steps give it time to replace the
  // English table, if it were going to.
  ASSERT_TRUE(Run().StepUntilWithin([&] { return fs::exists(CacheFile()); }));
  Run().Step(2);
  EXPECT_EQ(Languages::GetLanguage(), Language::English);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
  EXPECT_EQ(LocalizationManager::GetString("hud_pause_title"), "PAUSE") << "late Russian texts are never shown";
}

}  // namespace
}  // namespace content
