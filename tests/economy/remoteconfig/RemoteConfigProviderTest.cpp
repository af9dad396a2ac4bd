/*
 * Drives the provider through its chain of start, sign-in and fetch against the shared service,
 * whose request modes let a test fail, throw or hold a single step. Answers arrive from another
 * thread and are taken in on the main one, so the tests step the engine in real time until the
 * provider reports Initialized. It has to get there however a step ends, with fetched, kept or
 * default values. The log lines tell which steps ran and in what order.
 */
#include "economy/remoteconfig/RemoteConfigProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/economy/remoteconfig/RemoteConfigFixture.h"

namespace economy {
namespace {

using platform::RequestMode;

// Holds one value of each kind the tests need: a switch, a nested object and a text. The note also
// tells the sources apart: it reads "text" when fetched and "kept" when it comes from the planted
// cache.
constexpr const char* Config = R"({"DAILY_REWARD_ANDROID":true,"rentOptions":{"available":true},"note":"text"})";

// The index of the first log line holding the text, or -1.
int LogIndex(const engine::test::TestEngine& engine, std::string_view text) {
  const auto& logs = engine.Logs();
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (logs[i].text.find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// A component waiting for the provider the way the game's dialogs do.
class Waiter : public engine::Behaviour {
 public:
  // Stays -1 until the wait is over, so a test can tell "still waiting" from any real frame.
  long long doneFrame = -1;
  void Wait(RemoteConfigProvider& provider) { StartRoutine(Run(provider)); }

 private:
  // The coroutine holds the provider by reference across the wait, so the provider has to outlive
  // it.
  engine::Routine Run(RemoteConfigProvider& provider) {
    co_await provider.WaitForInitialization();
    doneFrame = engine::Time::FrameCount();
  }
};

class RemoteConfigProviderTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
  platform::RemoteConfigService& service = platform::RemoteConfigService::DefaultInstance();
};

TEST_F(RemoteConfigProviderTest, StartsSignsInFetchesAndAnswersValues) {
  // The file is served before the systems are made, because the provider starts its chain as they
  // wake.
  test::ServeRemoteFile(engine, Config);
  auto made = test::MakeRemoteSystems();
  EXPECT_EQ(made.provider->serviceState(), ServiceInitState::Initializing);
  // Before the answer the getters neither wait nor throw: a switch reads as off and a JSON value
  // as an empty string.
  EXPECT_FALSE(made.provider->GetBool("DAILY_REWARD_ANDROID"));
  EXPECT_EQ(made.provider->GetJson("rentOptions"), "");

  int notices = 0;
  bool onMainThread = false;
  // The expectations inside count only if the handler runs, which the check for exactly one notice
  // makes sure of.
  made.provider->fetchCompleted += [&](const platform::ConfigResponse& response) {
    ++notices;
    onMainThread = engine::MainThread::IsMainThread();
    EXPECT_EQ(response.status, platform::ConfigRequestStatus::Success);
    EXPECT_EQ(made.provider->serviceState(), ServiceInitState::Initialized) << "the provider takes the answer in first";
  };
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made.provider));
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(service.LayerState(), platform::ServiceLayerState::Started);
  EXPECT_TRUE(service.IsSignedIn());
  EXPECT_EQ(made.provider->LastRequestStatus(), platform::ConfigRequestStatus::Success);
  EXPECT_TRUE(made.provider->GetBool("DAILY_REWARD_ANDROID"));
  EXPECT_FALSE(made.provider->GetBool("SEND_RENT_STAT")) << "an absent switch is off";
  // The nested object comes back as compact JSON text, for the caller to parse.
  EXPECT_EQ(made.provider->GetJson("rentOptions"), R"({"available":true})");
  EXPECT_EQ(made.provider->GetJson("missing"), "");

  int initializing = LogIndex(engine, "[RC] Remote config is initializing...");
  int authenticating = LogIndex(engine, "[RC] Authenticating anonymously...");
  int fetching = LogIndex(engine, "[RC] Fetching configs from remote...");
  int loaded = LogIndex(engine, "[RC] Settings loaded this session.");
  // LogIndex gives -1 for a missing line. With the first index at least 0, each strict comparison
  // forces the next to be higher, so the chain proves that all four lines exist as well as their
  // order.
  EXPECT_GE(initializing, 0);
  EXPECT_LT(initializing, authenticating);
  EXPECT_LT(authenticating, fetching);
  EXPECT_LT(fetching, loaded);

  // Waiting after the answer completes in the same frame.
  auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
  waiter->Wait(*made.provider);
  EXPECT_EQ(waiter->doneFrame, engine::Time::FrameCount());
}

TEST_F(RemoteConfigProviderTest, WaitersGoOnInTheFirstInitializedFrame) {
  test::ServeRemoteFile(engine, Config);
  // Holding the fetch makes sure the waiter really has to wait; otherwise the answer could come
  // before the first check.
  service.SetFetchMode(RequestMode::Stall);
  auto made = test::MakeRemoteSystems();
  auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
  waiter->Wait(*made.provider);
  // Waits until the request has reached the service, so the three steps after it are spent on a
  // held fetch and not on the way there.
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return service.StalledRequests() == 1; }));
  engine.Step(3);
  EXPECT_EQ(waiter->doneFrame, -1);
  service.ReleaseStalledRequests();
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made.provider));
  long long initializedFrame = engine::Time::FrameCount();
  // The waiter may go on in the frame that turned Initialized or in the one after it; the extra
  // step and the two bounds allow for both.
  engine.Step();
  EXPECT_GE(waiter->doneFrame, initializedFrame);
  EXPECT_LE(waiter->doneFrame, initializedFrame + 1);
}

// However a step goes wrong, the provider ends Initialized with what it has.
TEST(RemoteConfigProviderStepsTest, FailedStepsStillInitializeWithTheDefaults) {
  // The originLine is the log line that names where the values came from. The problem is a further
  // text to look for, or null where the row checks none. With keptValues a cache file from an
  // earlier session is planted.
  struct Case {
    const char* name;
    RequestMode start, signIn, fetch;
    bool keptValues;
    const char* originLine;
    const char* problem;
  };
  // A start or sign-in that fails or throws does not end the chain: the fetch still runs and loads
  // the settings. Trouble in the fetch itself falls back on kept values if there are any, else on
  // the defaults.
  const Case cases[] = {
      {"start fails", RequestMode::Fail, RequestMode::Normal, RequestMode::Normal, false,
       "[RC] Settings loaded this session.", "[RC] Could not start the remote services"},
      {"start throws", RequestMode::Throw, RequestMode::Normal, RequestMode::Normal, false,
       "[RC] Settings loaded this session.", "[RC] Could not start the remote services"},
      // The held start also holds the fetch behind it on the service's worker.
      {"start hangs", RequestMode::Stall, RequestMode::Normal, RequestMode::Normal, false,
       "[RC] No settings loaded this session; using default values.", "[RC] Could not start the remote services: no answer"},
      {"sign-in throws", RequestMode::Normal, RequestMode::Throw, RequestMode::Normal, false,
       "[RC] Settings loaded this session.", "[RC] Could not sign in"},
      {"fetch fails", RequestMode::Normal, RequestMode::Normal, RequestMode::Fail, false,
       "[RC] No settings loaded this session; using default values.", nullptr},
      {"fetch fails with kept values", RequestMode::Normal, RequestMode::Normal, RequestMode::Fail, true,
       "[RC] No settings loaded this session; using cached values from a previous session.", nullptr},
      {"fetch throws", RequestMode::Normal, RequestMode::Normal, RequestMode::Throw, false,
       "[RC] No settings loaded this session; using default values.", "the configuration request was refused"},
      {"fetch hangs", RequestMode::Normal, RequestMode::Normal, RequestMode::Stall, false,
       "[RC] No settings loaded this session; using default values.", "[RC] No answer to the fetch within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine run;
    test::ServeRemoteFile(run, Config);
    if (c.keptValues) {
      // The planted note differs from the served one, so reading "kept" later proves that the
      // cache was used.
      std::filesystem::create_directories(run.DataPath() / "remoteconfig");
      std::ofstream(run.DataPath() / "remoteconfig" / "fetched.json") << R"({"note":"kept"})";
    }
    auto& remote = platform::RemoteConfigService::DefaultInstance();
    // The modes are set before the systems are made, since the chain begins when they wake.
    remote.SetStartMode(c.start);
    remote.SetSignInMode(c.signIn);
    remote.SetFetchMode(c.fetch);
    // Half a second in place of the usual 15 lets the two rows that hang give up soon.
    auto made = test::MakeRemoteSystems({}, 0.5f);
    ASSERT_TRUE(test::StepUntilInitialized(run, *made.provider));
    EXPECT_TRUE(run.HasLog(c.originLine));
    if (c.problem) EXPECT_TRUE(run.HasLog(c.problem));
    if (c.keptValues) EXPECT_EQ(made.provider->GetJson("note"), "kept");
    // Lets go of what the hanging rows still hold before the row's engine is destroyed.
    remote.ReleaseStalledRequests();
  }
}

TEST_F(RemoteConfigProviderTest, WithoutInternetItOnlyFetches) {
  // Has to be set before the systems wake. Without a connection the start and the sign-in are left
  // out, but the fetch is still asked for and the provider still ends Initialized.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  test::ServeRemoteFile(engine, Config);
  auto made = test::MakeRemoteSystems();
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made.provider));
  EXPECT_EQ(service.LayerState(), platform::ServiceLayerState::NotStarted);
  EXPECT_FALSE(service.IsSignedIn());
  EXPECT_FALSE(engine.HasLog("[RC] Authenticating anonymously..."));
  EXPECT_TRUE(engine.HasLog("[RC] Fetching configs from remote..."));
}

TEST_F(RemoteConfigProviderTest, AnswersAfterTheProviderIsGoneAreDropped) {
  test::ServeRemoteFile(engine, Config);
  service.SetFetchMode(RequestMode::Stall);
  auto made = test::MakeRemoteSystems();
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return service.StalledRequests() == 1; }));
  // The order matters: the fetch is held first, then the provider is destroyed and a step passes,
  // and only then is the answer released, so it finds its receiver gone.
  engine::Object::Destroy(made.systems);
  engine.Step();
  service.ReleaseStalledRequests();
  // The service itself still finishes. Waiting for its Success proves that an answer did arrive,
  // and the three steps after it give a late delivery the chance to run before the log is checked.
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return service.LastRequestStatus() == platform::ConfigRequestStatus::Success; }));
  engine.Step(3);
  EXPECT_EQ(engine.CountLogs(engine::LogType::Exception), 0);
  EXPECT_FALSE(engine.HasLog("[RC] Settings loaded this session."));
}

}  // namespace
}  // namespace economy
