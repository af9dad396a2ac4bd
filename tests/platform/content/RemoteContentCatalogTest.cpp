/*
 * Drives the shared RemoteContentCatalog against a loopback HTTPS host, from loading a catalogue
 * through downloading and checking packs to creating objects from their templates. A typical test
 * publishes packs, configures the catalogue with the host's settings and steps the engine until
 * the returned handle is done. Outcomes are judged from both ends: handle status and loaded data
 * on the client side, request counts on the server side, and the files left in the cache folder.
 * The catalogue is a process-wide instance, so a test has to configure it before relying on its
 * state.
 */
#include "platform/content/RemoteContentCatalog.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestEngine.h"
#include "tests/platform/content/ContentHostFixture.h"

namespace platform {
namespace {

using test::ContentHost;

class RemoteContentCatalogTest : public ::testing::Test {
 protected:
  // Nothing is served until a test calls Publish, which leaves room to add further packs first.
  // Two keys share the cars pack, so the tests can tell counting by pack from counting by key.
  void SetUp() override {
    host_.AddPack("cars", {{"Cars/a.json", R"({"speed": 42})"}}, {{"Test/Car", "template"}, {"Test/Other", "template"}});
    host_.AddPack("pictures", {{"Skins/a.png", std::string(100, 'x')}}, {{"Skins/a", "texture"}});
    // The template reads its data asset, so it shows which pack answered.
    engine::Resources::RegisterTemplate("Test/Car", [] {
      // With the pack's data in reach the object is named "car 42", otherwise "no data". The asset
      // is asked for without its extension, while the pack's entry is Cars/a.json.
      auto doc = engine::Resources::LoadJson("Cars/a");
      return engine::GameObject::Create(doc ? "car " + std::to_string((*doc)["speed"].get<int>()) : "no data");
    });
  }

  // Steps the engine while the handle is pending instead of blocking the test thread. Running out
  // of time records a failure but still returns the handle, so a caller can chain Release or look
  // at the status.
  std::shared_ptr<ContentHandle> Await(std::shared_ptr<ContentHandle> handle) {
    EXPECT_TRUE(engine_.StepUntilWithin([&] { return handle->IsDone(); }));
    return handle;
  }
  RemoteContentCatalog& Catalog() { return RemoteContentCatalog::Instance(); }
  void Initialize(bool remote = true) {
    Catalog().Configure(host_.Settings(remote));
    // The handle is given back at once, so it does not count in a later LiveHandles check.
    Await(Catalog().InitializeAsync())->Release();
  }
  // Leaves out unchanged when the error carries no provider result, so the return value must be
  // checked before out is read.
  static bool ProviderOf(std::exception_ptr error, WebRequestResult& out) {
    auto found = RemoteProviderException::Find(error);
    if (found) out = *found;
    return found.has_value();
  }

  engine::test::TestEngine engine_;
  // Declared after engine_ because its folders lie under the engine's data path; it is also
  // destroyed first.
  ContentHost host_{engine_.DataPath()};
};

TEST_F(RemoteContentCatalogTest, ShippedPacksNeedNoServerAndTheirDataAnswersTheTemplates) {
  host_.Publish(/*shipPacks=*/true);
  Initialize(/*remote=*/false);
  ASSERT_EQ(Catalog().ResourceLocators().size(), 1u);
  EXPECT_EQ(Catalog().ResourceLocators()[0].keys, (std::vector<std::string>{"Test/Car", "Test/Other", "Skins/a"}));
  EXPECT_EQ(Catalog().GetDownloadSize(Catalog().ResourceLocators()[0].keys), 0);
  engine::GameObject* car = Catalog().Instantiate("Test/Car");
  ASSERT_TRUE(car);
  EXPECT_EQ(car->Name(), "no data") << "a shipped pack holds what the assets folder has; it is not mounted over it";
  EXPECT_TRUE(Catalog().MountedPack("cars"));
  EXPECT_EQ(Catalog().InstanceCount("Test/Car"), 1);
  EXPECT_TRUE(Catalog().ReleaseInstance(car));
  EXPECT_FALSE(Catalog().ReleaseInstance(car)) << "an instance is given back once";
  EXPECT_EQ(Catalog().InstanceCount("Test/Car"), 0);
  // Publish also put the pack on the server, so a count of zero shows that the shipped copy was
  // used.
  EXPECT_EQ(host_.Server().Requests(host_.PackPath("cars")), 0);
}

TEST_F(RemoteContentCatalogTest, MissingPacksAreDownloadedCheckedAndCachedByHash) {
  host_.Publish();
  Initialize();
  const auto& cars = host_.GetPack("cars");
  const auto& pictures = host_.GetPack("pictures");
  EXPECT_EQ(Catalog().GetDownloadSize({"Test/Car", "Test/Other", "Skins/a"}),
            static_cast<std::int64_t>(cars.bytes.size() + pictures.bytes.size()))
      << "each pack counts once";
  auto download = Catalog().DownloadDependenciesAsync("Test/Car");
  Await(download);
  ASSERT_EQ(download->Status(), ContentHandleStatus::Succeeded);
  // The result names packs, not the keys that were asked for.
  EXPECT_EQ(*download->Result(), std::vector<std::string>{"cars"});
  download->Release();
  EXPECT_EQ(Catalog().GetDownloadSize({"Test/Car", "Test/Other"}), 0);
  // The file name is the hash of the content, so a changed pack gets a file of its own. The
  // pictures pack was not needed for this key and is absent.
  EXPECT_EQ(host_.FilesUnder(host_.CacheFolder()),
            std::vector<std::string>{ContentArchive::Sha256Hex(cars.bytes) + ".pack"});
  auto instance = Catalog().InstantiateAsync("Test/Car");
  Await(instance);
  ASSERT_TRUE(instance->Result() && *instance->Result());
  // The 42 comes from Cars/a.json in the downloaded pack, so a downloaded pack does answer asset
  // loads, unlike the shipped one above.
  EXPECT_EQ(instance->Result()->Get()->Name(), "car 42");
  instance->Release();
  EXPECT_EQ(Catalog().LiveHandles(), 0) << "every handle given out was released";
}

TEST_F(RemoteContentCatalogTest, BadDownloadsFailWithTheRequestResultAndCacheNothing) {
  // A damaged or cut body is asked for three times in all, while a 404 ends the download after one
  // request.
  struct Case {
    const char* name;
    std::function<void(ContentHost&)> breakIt;
    int requests;
    long long code;
  } cases[] = {
      {"tampered", [](ContentHost& h) {
         std::string bytes = h.GetPack("cars").bytes;
         // Flipping one bit keeps the length, so the size still matches the catalogue and the hash
         // has to reveal the change.
         bytes[bytes.size() / 2] ^= 0x20;
         h.Server().Serve(h.PackPath("cars"), bytes);
       }, 3, 200},
      {"truncated", [](ContentHost& h) {
         h.Server().Truncate(h.PackPath("cars"), h.GetPack("cars").bytes, 40);
       }, 3, 200},
      {"missing", [](ContentHost& h) { h.Server().Fail(h.PackPath("cars"), 404); }, 1, 404},
  };
  host_.Publish();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's count runs on across the cases, so each case compares against its own starting
    // value.
    const int before = host_.Server().Requests(host_.PackPath("cars"));
    c.breakIt(host_);
    Initialize();
    auto download = Catalog().DownloadDependenciesAsync("Test/Car");
    Await(download);
    EXPECT_EQ(download->Status(), ContentHandleStatus::Failed);
    EXPECT_FALSE(download->Result());
    WebRequestResult result;
    ASSERT_TRUE(ProviderOf(download->OperationException(), result));
    EXPECT_EQ(result.url, "https://" + host_.Host() + host_.PackPath("cars"));
    if (c.code == 404) EXPECT_EQ(result.responseCode, 404);
    EXPECT_EQ(host_.Server().Requests(host_.PackPath("cars")) - before, c.requests) << "attempts are bounded";
    EXPECT_TRUE(host_.FilesUnder(host_.CacheFolder()).empty());
    // Still above zero because the failed pack was not cached and would have to be downloaded
    // again.
    EXPECT_GT(Catalog().GetDownloadSize({"Test/Car"}), 0);
    download->Release();
  }
}

TEST_F(RemoteContentCatalogTest, AServerWithAWrongCertificateIsRefused) {
  // Publish also writes the catalogue to the shipped folder, which is how Test/Car can be known
  // although the impostor serves just the pack.
  host_.Publish();
  tools::TestCertificateAuthority stranger("Someone Else");
  // The certificate names the same host and address as the real server's; what differs is the
  // authority that issued it.
  tools::LocalHttpsServer impostor(stranger.Issue({"localhost"}, {"127.0.0.1"}));
  impostor.Serve(std::string(ContentHost::kRoot) + "/cars.pack", host_.GetPack("cars").bytes);
  auto settings = host_.Settings();
  settings.remoteLoadPath = "https://127.0.0.1:" + std::to_string(impostor.Port()) + ContentHost::kRoot;
  Catalog().Configure(settings);
  Await(Catalog().InitializeAsync())->Release();
  auto download = Await(Catalog().DownloadDependenciesAsync("Test/Car"));
  EXPECT_EQ(download->Status(), ContentHandleStatus::Failed);
  // Looks through the whole data folder, not just the cache, so a partial download left elsewhere
  // would be noticed too.
  for (const std::string& file : host_.FilesUnder(engine_.DataPath())) {
    EXPECT_TRUE(file == "prefs.db" || file == "content-ca.pem" || file == "shipped/catalog.json")
        << file << " was written";
  }
  EXPECT_EQ(Catalog().Instantiate("Test/Car"), nullptr);
}

TEST_F(RemoteContentCatalogTest, APackWithAPathEscapingEntryIsRefusedAndNothingIsWritten) {
  // Renamed in place: the archive stays well formed, its entry now climbs out.
  std::string bytes = *ContentArchive::Build("evil", {{"aa/evil.json", "{}"}});
  // The search may restart at the same position because the new text no longer matches there. Both
  // names have 12 characters, which keeps the archive's layout intact.
  for (std::size_t at = bytes.find("aa/evil.json"); at != std::string::npos; at = bytes.find("aa/evil.json", at)) {
    bytes.replace(at, 12, "../evil.json");
  }
  // The catalogue lists the size and hash of the altered bytes, so the download itself matches and
  // the refusal has to come from the check of the archive.
  host_.AddRawPack("evil", bytes, {{"Test/Evil", "data"}});
  host_.Publish();
  Initialize();
  auto download = Await(Catalog().DownloadDependenciesAsync("Test/Evil"));
  EXPECT_EQ(download->Status(), ContentHandleStatus::Failed);
  download->Release();
  EXPECT_EQ(host_.Server().Requests(host_.PackPath("evil")), 1) << "a refused archive is not asked for again";
  EXPECT_TRUE(host_.FilesUnder(host_.CacheFolder()).empty());
  EXPECT_FALSE(std::filesystem::exists(engine_.DataPath() / "evil.json"));
  EXPECT_FALSE(std::filesystem::exists(host_.CacheFolder().parent_path() / "evil.json"));
}

TEST_F(RemoteContentCatalogTest, ANewerCatalogueOnTheHostIsFoundDownloadedAndKept) {
  host_.Publish();
  Initialize();
  auto check = Await(Catalog().CheckForCatalogUpdates());
  // Await returns the untyped handle, so the cast is needed to reach the list. It is empty because
  // the host still serves the catalogue that was loaded.
  EXPECT_TRUE(static_cast<RemoteContentCatalog::CatalogListHandle&>(*check).Result()->empty());
  check->Release();

  // Added without another Publish, so the shipped catalogue stays old and just the two served
  // files change.
  host_.AddPack("maps", {{"Maps/M.json", "{}"}}, {{"M", "scene"}});
  const std::string newer = host_.CatalogText();
  host_.Server().Serve(std::string(ContentHost::kRoot) + "/catalog.json", newer);
  host_.Server().Serve(std::string(ContentHost::kRoot) + "/catalog.hash", ContentArchive::Sha256Hex(newer));
  auto second = Catalog().CheckForCatalogUpdates();
  Await(second);
  // Catalogues are listed by the name in their "catalog" field, not by file name.
  ASSERT_EQ(*second->Result(), std::vector<std::string>{"test-content"});
  Await(Catalog().UpdateCatalogs(*second->Result()));
  second->Release();
  EXPECT_TRUE(Catalog().HasKey("M"));
  EXPECT_EQ(Catalog().KeyType("M"), ContentKeyType::Scene);
  // The next start reads the cached catalogue, without the host.
  Catalog().Configure(host_.Settings());
  Await(Catalog().InitializeAsync())->Release();
  // The shipped catalogue lacks this key, so it cannot be the source of the answer.
  EXPECT_TRUE(Catalog().HasKey("M"));
}

TEST_F(RemoteContentCatalogTest, CataloguesThatNameFilesUnsafelyOrMalformedAreRefused) {
  // A well-formed hash, so that a row using it is refused for the fault its name gives and not for
  // the hash.
  const std::string sha(64, 'a');
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"escaping file", R"({"catalog":"c","packs":[{"name":"p","file":"../p.pack","size":1,"sha256":")" + sha + R"("}],"keys":[]})"},
      {"absolute file", R"({"catalog":"c","packs":[{"name":"p","file":"/tmp/p","size":1,"sha256":")" + sha + R"("}],"keys":[]})"},
      {"separator in name", R"({"catalog":"c","packs":[{"name":"a/b","file":"p","size":1,"sha256":")" + sha + R"("}],"keys":[]})"},
      {"bad hash", R"({"catalog":"c","packs":[{"name":"p","file":"p","size":1,"sha256":"xyz"}],"keys":[]})"},
      {"huge size", R"({"catalog":"c","packs":[{"name":"p","file":"p","size":1e300,"sha256":")" + sha + R"("}],"keys":[]})"},
      {"unlisted pack", R"({"catalog":"c","packs":[],"keys":[{"key":"k","pack":"q"}]})"},
      {"not json", "{"},
      {"too deep", std::string(200, '[')},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ContentCatalogData::Parse(c.text, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The counterpart to the refusals: the same outline with empty lists is accepted, and the error
  // argument may be left out.
  EXPECT_TRUE(ContentCatalogData::Parse(R"({"catalog":"c","packs":[],"keys":[]})"));
}

}  // namespace
}  // namespace platform
