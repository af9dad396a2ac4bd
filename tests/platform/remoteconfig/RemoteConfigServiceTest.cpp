/*
 * Exercises the remote configuration service from fetching a source, over HTTP, HTTPS or from a
 * file, to reading typed values. PlatformSettings names the source, a worker thread does the
 * request, and the answer arrives through a completion or a fetch listener, so the tests wait on
 * promises and condition variables. Request modes make a start, sign-in or fetch stall, fail or
 * throw on demand. The tests share one default service instance whose worker ends with the
 * engine's shutdown, so those that use it keep a TestEngine alive.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/testing/TestEngine.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebClient.h"
#include "tools/testserver/LocalHttpsServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A loopback HTTP server answering GET /config with the given status and body.
class ConfigServer {
 public:
  // Returns once the server is running, so a test can use Url() straight away. The handler holds
  // copies of status and body because it answers later, on the server's side.
  ConfigServer(int status, std::string body) {
    server_.Get("/config", [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
    // Binding comes before the thread starts, so the port the system picked is known without
    // waiting for the listener.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~ConfigServer() {
    // Stopping makes the listening call return; without it the join below would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  // Starts from default settings and replaces the current ones as a whole, so nothing from an
  // earlier source remains.
  void UseSource(std::string source) {
    PlatformSettings settings;
    settings.remoteConfig.source = std::move(source);
    settings.remoteConfig.timeoutSeconds = 20;
    PlatformSettings::Set(settings);
  }

  std::string WriteConfig(const std::string& name, const std::string& text) {
    auto file = engine_.DataPath() / name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is handed to a fetch.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

  // Runs one request and waits (generously: sanitizers and emulators are slow) for its answer.
  static std::optional<bool> Await(void (RemoteConfigService::*request)(RemoteConfigService::Completion),
                                   std::chrono::seconds limit = 60s) {
    // Shared with the callback, because an answer may still arrive after the wait has given up and
    // this function has returned.
    auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    (RemoteConfigService::DefaultInstance().*request)([answer](bool ok) { answer->set_value(ok); });
    // An empty result means no answer in time, which keeps a hang apart from a request that
    // answered false.
    if (future.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return future.get();
  }
  static std::optional<bool> Fetch() { return Await(&RemoteConfigService::FetchAndActivateAsync); }
  static std::optional<bool> Activate() { return Await(&RemoteConfigService::ActivateAsync); }

  // The marker keeps an absent key apart from one that holds an empty string.
  static std::string String(const std::string& key) {
    auto value = RemoteConfigService::DefaultInstance().GetValue(key);
    return value ? value->AsString() : "<absent>";
  }

  engine::test::TestEngine engine_;
};

TEST_F(RemoteConfigServiceTest, FetchesFromLoopbackHttpAndFromFile) {
  // Here rentOptions is a string that happens to contain JSON text, so AsString must give that
  // text without the outer quotes and escapes.
  ConfigServer server(200, R"({"SEND_RENT_STAT":true,"rentOptions":"{\"available\":true}","limit":42})");
  UseSource(server.Url());
  ASSERT_EQ(Fetch(), true);
  auto& service = RemoteConfigService::DefaultInstance();
  EXPECT_TRUE(service.GetValue("SEND_RENT_STAT")->AsBool());
  EXPECT_EQ(String("rentOptions"), R"({"available":true})");
  EXPECT_EQ(service.GetValue("limit")->AsLong(), 42);
  EXPECT_FALSE(service.GetValue("missing"));

  // The same setting also takes a plain file path.
  UseSource(WriteConfig("config.json", R"({"DAILY_REWARD_ANDROID":"true"})"));
  ASSERT_EQ(Fetch(), true);
  EXPECT_TRUE(service.GetValue("DAILY_REWARD_ANDROID")->AsBool());
  EXPECT_FALSE(service.GetValue("SEND_RENT_STAT")) << "a fetch replaces the whole configuration";
}

TEST_F(RemoteConfigServiceTest, FailedFetchesKeepTheActiveValues) {
  UseSource(WriteConfig("good.json", R"({"key":"first"})"));
  ASSERT_EQ(Fetch(), true);

  // The 404 body is a valid configuration, so the status alone must cause the refusal. The next
  // two answer 200 but carry text that is not JSON and JSON that is not an object.
  ConfigServer notFound(404, R"({"key":"error page"})");
  ConfigServer notJson(200, "<html>");
  ConfigServer notObject(200, "[1,2,3]");
  // The last two sources are a file that does not exist and an empty setting.
  for (const std::string& source : {notFound.Url(), notJson.Url(), notObject.Url(),
                                    engine_.DataPath().string() + "/missing.json", std::string()}) {
    SCOPED_TRACE(source);
    UseSource(source);
    EXPECT_EQ(Fetch(), false);
    EXPECT_EQ(String("key"), "first");
  }
  // This source is readable and holds a new value, so the failure below can come from the forced
  // mode alone.
  UseSource(WriteConfig("good2.json", R"({"key":"second"})"));
  RemoteConfigService::DefaultInstance().SetFetchMode(RequestMode::Fail);
  EXPECT_EQ(Fetch(), false);
  EXPECT_EQ(String("key"), "first");
}

TEST_F(RemoteConfigServiceTest, StalledFetchWaitsForRelease) {
  UseSource(WriteConfig("config.json", R"({"key":"fresh"})"));
  auto& service = RemoteConfigService::DefaultInstance();
  service.SetFetchMode(RequestMode::Stall);
  auto answer = std::make_shared<std::promise<bool>>();
  auto future = answer->get_future();
  service.FetchAndActivateAsync([answer](bool ok) { answer->set_value(ok); });
  while (service.StalledRequests() == 0) std::this_thread::sleep_for(1ms);
  // The request is known to be held at this point, so the short wait checks that no answer slips
  // out before the release.
  EXPECT_EQ(future.wait_for(100ms), std::future_status::timeout);
  EXPECT_FALSE(service.GetValue("key"));

  // Sets the mode for later requests; the held one goes on with the release below.
  service.SetFetchMode(RequestMode::Normal);
  service.ReleaseStalledRequests();
  ASSERT_EQ(future.wait_for(60s), std::future_status::ready);
  EXPECT_TRUE(future.get());
  EXPECT_EQ(String("key"), "fresh");
}

TEST_F(RemoteConfigServiceTest, ShutdownDropsAStalledFetchWithoutCallingIt) {
  UseSource(WriteConfig("config.json", R"({"key":"fresh"})"));
  RemoteConfigService::DefaultInstance().SetFetchMode(RequestMode::Stall);
  // Shared and atomic, because the callback belongs to the worker and could run while the test
  // thread is busy shutting down.
  auto called = std::make_shared<std::atomic<bool>>(false);
  RemoteConfigService::DefaultInstance().FetchAndActivateAsync([called](bool) { *called = true; });
  engine::Engine::Shutdown();  // joins the worker
  // The worker has been joined, so the flag can no longer change and this single look is final.
  EXPECT_FALSE(*called);
}

// Stands outside the fixture because it needs two engines in turn over the same data folder, while
// the fixture holds one engine for the whole test.
TEST(RemoteConfigServiceRuns, ALaterRunActivatesTheLastFetch) {
  // The process id keeps test processes running side by side out of each other's folder.
  auto data = std::filesystem::temp_directory_path() / ("laneshift-rc-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / "config.json") << R"({"key":"kept"})";
  {
    // The engine lives in this block, so the closing brace ends the first run before the second
    // begins.
    engine::test::TestEngine::Options options;
    options.dataPath = data;
    engine::test::TestEngine run(options);
    PlatformSettings settings;
    settings.remoteConfig.source = (data / "config.json").string();
    PlatformSettings::Set(settings);
    auto done = std::make_shared<std::promise<bool>>();
    RemoteConfigService::DefaultInstance().FetchAndActivateAsync([done](bool ok) { done->set_value(ok); });
    ASSERT_TRUE(done->get_future().get());
  }
  {
    engine::test::TestEngine::Options options;
    options.dataPath = data;
    engine::test::TestEngine run(options);
    auto& service = RemoteConfigService::DefaultInstance();
    EXPECT_FALSE(service.GetValue("key")) << "nothing is active before activation";
    auto done = std::make_shared<std::promise<bool>>();
    // Activates what the first run's fetch left in the shared data folder; no fetch is asked for
    // in this run.
    service.ActivateAsync([done](bool ok) { done->set_value(ok); });
    EXPECT_TRUE(done->get_future().get());
    EXPECT_EQ(service.GetValue("key")->AsString(), "kept");
  }
  std::filesystem::remove_all(data);
}

// ---- the provider's way in: service layer, sign-in, fetch with a notice ----

// Waits for a step's completion and notes the thread it ran on.
struct StepResult {
  // A promise answers once and gives out its future once, so each step needs its own StepResult
  // and Failed may be called a single time.
  std::promise<std::exception_ptr> answer;
  std::thread::id thread;
  // The callback holds a pointer to this object, which therefore has to stay alive until the step
  // has answered.
  RemoteConfigService::StepCompletion Completion() {
    return [this](std::exception_ptr error) {
      // Written before the promise is fulfilled, so a test may read the thread without a lock once
      // Failed has returned an answer.
      thread = std::this_thread::get_id();
      answer.set_value(error);
    };
  }
  // nullopt: no answer in time; else whether the step failed.
  std::optional<bool> Failed(std::chrono::seconds limit = 60s) {
    auto future = answer.get_future();
    if (future.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return future.get() != nullptr;
  }
};

// Collects the fetch notices.
struct Notices {
  // Guards the responses and the thread id, which the listener writes on the worker.
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<ConfigResponse> responses;
  std::thread::id thread;
  int id = 0;
  // Create this before starting the fetch, or its notice may be missed. The listener points back
  // to this object, so the destructor has to remove it.
  explicit Notices(RemoteConfigService& service) : service_(service) {
    id = service.AddFetchListener([this](const ConfigResponse& response) {
      std::lock_guard lock(mutex);
      responses.push_back(response);
      thread = std::this_thread::get_id();
      arrived.notify_all();
    });
  }
  ~Notices() { service_.RemoveFetchListener(id); }
  // Waits until at least count notices have arrived and returns that one, counted from 1. Notices
  // are kept, so one that came before the call is returned at once; an empty result means the time
  // ran out.
  std::optional<ConfigResponse> Next(std::size_t count) {
    std::unique_lock lock(mutex);
    if (!arrived.wait_for(lock, 60s, [&] { return responses.size() >= count; })) return std::nullopt;
    return responses[count - 1];
  }
  RemoteConfigService& service_;
};

TEST_F(RemoteConfigServiceTest, StartSignInAndFetchCompleteOnTheWorker) {
  // Unlike the first test, rentOptions is a real JSON object here, while text is a string holding
  // JSON.
  UseSource(WriteConfig("config.json", R"({"SEND_RENT_STAT":true,"rentOptions":{"available":true},"text":"{}"})"));
  auto& service = RemoteConfigService::DefaultInstance();
  EXPECT_EQ(service.LayerState(), ServiceLayerState::NotStarted);
  EXPECT_TRUE(RemoteConfigService::CheckForInternetConnection());

  // Holding the start back keeps the layer in Starting long enough to observe it and to make the
  // second call during it.
  service.SetStartMode(RequestMode::Stall);
  StepResult first, second;
  service.StartServiceLayer(first.Completion());
  EXPECT_EQ(service.LayerState(), ServiceLayerState::Starting);
  service.StartServiceLayer(second.Completion());  // joins the running start
  while (service.StalledRequests() == 0) std::this_thread::sleep_for(1ms);
  service.ReleaseStalledRequests();
  EXPECT_EQ(first.Failed(), false);
  // One release answers both callers, since the second call waited for the same start.
  EXPECT_EQ(second.Failed(), false);
  // Completions do not run on the calling thread, so their code must not assume it.
  EXPECT_NE(first.thread, std::this_thread::get_id());
  EXPECT_EQ(service.LayerState(), ServiceLayerState::Started);

  StepResult signIn;
  EXPECT_FALSE(service.IsSignedIn());
  service.SignInAnonymously(signIn.Completion());
  EXPECT_EQ(signIn.Failed(), false);
  EXPECT_TRUE(service.IsSignedIn());

  Notices notices(service);
  EXPECT_EQ(service.LastRequestStatus(), ConfigRequestStatus::None);
  // Stalled so that Pending can be seen; a fast file fetch could be over before the check.
  service.SetFetchMode(RequestMode::Stall);
  service.FetchConfigs();
  EXPECT_EQ(service.LastRequestStatus(), ConfigRequestStatus::Pending);
  while (service.StalledRequests() == 0) std::this_thread::sleep_for(1ms);
  service.ReleaseStalledRequests();
  auto response = notices.Next(1);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->requestOrigin, ConfigOrigin::Remote);
  EXPECT_EQ(response->status, ConfigRequestStatus::Success);
  EXPECT_NE(notices.thread, std::this_thread::get_id());
  EXPECT_EQ(service.LastRequestStatus(), ConfigRequestStatus::Success);
  EXPECT_TRUE(service.GetBool("SEND_RENT_STAT"));
  EXPECT_TRUE(service.GetBool("missing", true));
  EXPECT_FALSE(service.GetBool("text", false)) << "a value that is no boolean gives the default";
  // An object comes back as compact JSON text, and a string as its bare content, so callers can
  // parse both in the same way.
  EXPECT_EQ(service.GetJson("rentOptions"), R"({"available":true})");
  EXPECT_EQ(service.GetJson("text"), "{}");
  EXPECT_EQ(service.GetJson("missing", "none"), "none");
}

TEST_F(RemoteConfigServiceTest, FailingAndThrowingSteps) {
  auto& service = RemoteConfigService::DefaultInstance();
  StepResult early;
  // The refusal arrives through the completion, not as an exception from the call.
  service.SignInAnonymously(early.Completion());
  EXPECT_EQ(early.Failed(), true) << "no sign-in before the service layer is started";

  service.SetStartMode(RequestMode::Throw);
  // In this mode the call itself throws, and the state must not be left at Starting, or no later
  // start could be told from a running one.
  EXPECT_THROW(service.StartServiceLayer([](std::exception_ptr) {}), std::runtime_error);
  EXPECT_EQ(service.LayerState(), ServiceLayerState::NotStarted);
  service.SetStartMode(RequestMode::Fail);
  StepResult failed;
  service.StartServiceLayer(failed.Completion());
  EXPECT_EQ(failed.Failed(), true);
  EXPECT_EQ(service.LayerState(), ServiceLayerState::NotStarted) << "a failed start can be tried again";
  // Sign-in needs a started layer, so a normal start comes before the sign-in modes are tried.
  service.SetStartMode(RequestMode::Normal);
  StepResult started;
  service.StartServiceLayer(started.Completion());
  EXPECT_EQ(started.Failed(), false);

  service.SetSignInMode(RequestMode::Throw);
  EXPECT_THROW(service.SignInAnonymously([](std::exception_ptr) {}), std::runtime_error);
  service.SetSignInMode(RequestMode::Fail);
  StepResult refused;
  service.SignInAnonymously(refused.Completion());
  EXPECT_EQ(refused.Failed(), true);
  EXPECT_FALSE(service.IsSignedIn());

  service.SetFetchMode(RequestMode::Throw);
  EXPECT_THROW(service.FetchConfigs(), std::runtime_error);
  // A throwing fetch must not leave the status at Pending, since no notice is going to settle it.
  EXPECT_EQ(service.LastRequestStatus(), ConfigRequestStatus::Failed);
}

// The configuration over verified HTTPS (a test authority trusted for the test).
TEST_F(RemoteConfigServiceTest, FetchesOverHttps) {
  tools::TestCertificateAuthority ca;
  // The file has to exist before the client is told to trust it.
  ASSERT_TRUE(ca.WriteCertificate(engine_.DataPath() / "test-ca.pem"));
  WebClient::SetTestTrustedCaFile(engine_.DataPath() / "test-ca.pem");
  // Source addresses may use the name or the numeric address, so the certificate covers both.
  tools::LocalHttpsServer server(ca.Issue({"localhost"}, {"127.0.0.1"}));
  server.Serve("/config", R"({"rentOptions":{"available":false}})", "application/json");
  UseSource(server.Url("/config"));
  auto& service = RemoteConfigService::DefaultInstance();
  Notices notices(service);
  service.FetchConfigs();
  auto response = notices.Next(1);
  // Reset ahead of the assertion, because a failing ASSERT leaves the test and the authority would
  // stay trusted for later ones.
  WebClient::SetTestTrustedCaFile({});
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, ConfigRequestStatus::Success);
  EXPECT_EQ(service.GetJson("rentOptions"), R"({"available":false})");
}

// A failed fetch answers the values kept from an earlier run when there are any.
TEST_F(RemoteConfigServiceTest, AFailedFetchReportsWhereTheValuesCameFrom) {
  auto& service = RemoteConfigService::DefaultInstance();
  Notices notices(service);
  service.SetFetchMode(RequestMode::Fail);
  service.FetchConfigs();
  auto none = notices.Next(1);
  ASSERT_TRUE(none);
  // With no stored values to fall back on, the origin is Default.
  EXPECT_EQ(none->requestOrigin, ConfigOrigin::Default);
  EXPECT_EQ(none->status, ConfigRequestStatus::Failed);

  // Puts a file where the service looks for its last fetched values, standing in for an earlier
  // run.
  std::filesystem::create_directories(engine_.DataPath() / "remoteconfig");
  std::ofstream(engine_.DataPath() / "remoteconfig" / "fetched.json") << R"({"key":"kept"})";
  service.FetchConfigs();
  auto cached = notices.Next(2);
  ASSERT_TRUE(cached);
  // Origin and status are separate: the request still counts as failed although stored values
  // could be supplied.
  EXPECT_EQ(cached->requestOrigin, ConfigOrigin::Cached);
  EXPECT_EQ(cached->status, ConfigRequestStatus::Failed);
  EXPECT_EQ(service.GetJson("key"), "kept");
  EXPECT_EQ(service.LastRequestStatus(), ConfigRequestStatus::Failed);
}

TEST(RemoteConfigValueTest, Conversions) {
  // An empty optional means that the conversion must throw instead of giving a default.
  struct Case {
    const char* json;
    std::optional<bool> asBool;
    std::optional<std::int64_t> asLong;
    std::string asString;
  };
  // The string "1" converts to true and to 1, but the number 7 is no boolean. 2.0 is a whole
  // number and gives 2, while 2.5 is refused. 3000000000 is above the 32-bit limit of 2147483647
  // and must come through whole; 1e30 is beyond 64 bits, so it is left with its text form. Text
  // after the digits, as in "12abc", makes the conversion fail.
  const Case cases[] = {
      {"true", true, std::nullopt, "true"},
      {R"("FALSE")", false, std::nullopt, "FALSE"},
      {R"("1")", true, 1, "1"},
      {"7", std::nullopt, 7, "7"},
      {"3000000000", std::nullopt, 3000000000LL, "3000000000"},
      {"2.0", std::nullopt, 2, "2.0"},
      {"2.5", std::nullopt, std::nullopt, "2.5"},
      {R"("-12")", std::nullopt, -12, "-12"},
      {R"("12abc")", std::nullopt, std::nullopt, "12abc"},
      {R"({"a":1})", std::nullopt, std::nullopt, R"({"a":1})"},
      {"1e30", std::nullopt, std::nullopt, "1e+30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    RemoteConfigValue value(nlohmann::json::parse(c.json));
    EXPECT_EQ(value.AsString(), c.asString);
    if (c.asBool) {
      EXPECT_EQ(value.AsBool(), *c.asBool);
    } else {
      EXPECT_ANY_THROW(value.AsBool());
    }
    if (c.asLong) {
      EXPECT_EQ(value.AsLong(), *c.asLong);
    } else {
      EXPECT_ANY_THROW(value.AsLong());
    }
  }
}

}  // namespace
}  // namespace platform
