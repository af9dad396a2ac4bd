/*
 * Covers the static access to remote values in its two forms: a desktop service that is done from
 * the start and knows only defaults, and one that fetches and calls back on the main thread. A
 * callback given to Update runs once, whether the fetch succeeds, fails or had already ended. The
 * getters take a key, a default and a flag that turns a missing key into an exception.
 */
#include "economy/remoteconfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "economy/remoteconfig/ConfigService.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"

namespace economy {
namespace {

// The rentOptions value is a string with escaped JSON inside, not an object, so GetDictionary has
// to parse it a second time. The huge value lies above 2147483647, the largest 32-bit integer.
constexpr const char* Values =
    R"({"DAILY_REWARD_ANDROID":true,"rentOptions":"{\"available\":true,\"days\":3,\"note\":\"x\"}","limit":42,"huge":5000000000})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Called before the first use of RemoteConfig, so that the fetch finds this file.
  void UseSource(const std::string& json) {
    auto file = engine.DataPath() / "remote.json";
    std::ofstream(file) << json;
    platform::PlatformSettings settings;
    settings.remoteConfig.source = file.string();
    platform::PlatformSettings::Set(settings);
  }
  engine::test::TestEngine engine;
};

TEST_F(RemoteConfigTest, DesktopBuildsReadDefaults) {
  // Set before GetService, which picks the kind of service by the platform.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  auto& service = RemoteConfig::GetService();
  EXPECT_NE(dynamic_cast<RemoteConfig::InvalidService*>(&service), nullptr);
  EXPECT_EQ(service.identifier(), "RemoteConfig update");
  EXPECT_TRUE(RemoteConfig::IsUpdated());
  EXPECT_EQ(service.progress(), 1.0f);
  EXPECT_TRUE(RemoteConfig::GetBool("DAILY_REWARD_ANDROID", true));
  EXPECT_EQ(RemoteConfig::GetString("rentOptions", "{}"), "{}");
  // The last argument asks for an exception, so the default 0 is not returned.
  EXPECT_THROW(RemoteConfig::GetInt("limit", 0, true), std::out_of_range);
  int ran = 0;
  RemoteConfig::Update([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "a done service calls back at once";
}

TEST_F(RemoteConfigTest, MobileBuildsFetchAndCallBackOnTheMainThreadOnce) {
  UseSource(Values);
  platform::RemoteConfigService::DefaultInstance().SetFetchMode(platform::RequestMode::Stall);
  auto& service = RemoteConfig::GetService();
  EXPECT_EQ(service.identifier(), "Remote Config update");
  int before = 0, after = 0;
  // Starts true and is only ever and-ed, so a single call off the main thread leaves it false for
  // good.
  bool onMainThread = true;
  RemoteConfig::Update([&] {
    ++before;
    onMainThread = onMainThread && engine::MainThread::IsMainThread();
  });
  auto& remote = platform::RemoteConfigService::DefaultInstance();
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return remote.StalledRequests() == 1; }));
  engine.Step(5);
  EXPECT_FALSE(RemoteConfig::IsUpdated()) << "the fetch is stalled";
  EXPECT_EQ(service.progress(), 0.0f);
  EXPECT_FALSE(RemoteConfig::GetBool("DAILY_REWARD_ANDROID"));

  remote.ReleaseStalledRequests();
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return before > 0; }));
  EXPECT_TRUE(onMainThread);
  EXPECT_TRUE(RemoteConfig::IsUpdated());
  // Added after the end, this callback still runs, and the earlier one is not called a second
  // time.
  RemoteConfig::Update([&] { ++after; });
  engine.Step(3);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);

  EXPECT_TRUE(RemoteConfig::GetBool("DAILY_REWARD_ANDROID"));
  EXPECT_EQ(RemoteConfig::GetInt("limit"), 42);
  EXPECT_EQ(RemoteConfig::GetInt("huge", -1), -1) << "beyond 32 bits gives the default";
  EXPECT_EQ(RemoteConfig::GetString("limit"), "42");
  // In the table the boolean becomes the text "true", while the whole number stays a 64-bit
  // integer.
  EXPECT_EQ(RemoteConfig::GetDictionary("rentOptions"),
            (FieldTable{{"available", "true"}, {"days", std::int64_t{3}}, {"note", "x"}}));
  // The value 42 is no object, so the given table comes back.
  EXPECT_EQ(RemoteConfig::GetDictionary("limit", {{"fallback", 1}}), (FieldTable{{"fallback", 1}}));
  EXPECT_THROW(RemoteConfig::GetBool("missing", false, true), std::out_of_range);
}

TEST_F(RemoteConfigTest, AFailedFetchStillCompletes) {
  UseSource(Values);
  platform::RemoteConfigService::DefaultInstance().SetFetchMode(platform::RequestMode::Fail);
  int ran = 0;
  RemoteConfig::Update([&] { ++ran; });
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return ran > 0; }));
  // The source says true, but a failed fetch leaves the default false.
  EXPECT_FALSE(RemoteConfig::GetBool("DAILY_REWARD_ANDROID"));
}

// Callbacks added from the main thread while the worker completes are never lost.
TEST(RemoteConfigRaceTest, CallbacksAddedWhileTheFetchCompletesAllRun) {
  // Whether a callback meets the moment of completion is a matter of timing, hence the repeated
  // runs.
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    engine::test::TestEngine engine;
    auto file = engine.DataPath() / "remote.json";
    std::ofstream(file) << "{}";
    platform::PlatformSettings settings;
    settings.remoteConfig.source = file.string();
    platform::PlatformSettings::Set(settings);
    int ran = 0, added = 0;
    RemoteConfig::GetService();
    // Keeps adding callbacks while the fetch ends; the cap stops the loop if it does not end.
    // Stepping only at every 64th addition leaves many of them between two frames.
    while (!RemoteConfig::IsUpdated() && added < 100000) {
      RemoteConfig::Update([&] { ++ran; });
      ++added;
      if (added % 64 == 0) engine.Step();
    }
    RemoteConfig::Update([&] { ++ran; });
    ++added;
    // A lost callback would leave ran short of added, and the wait would fail.
    ASSERT_TRUE(test::StepUntilReal(engine, [&] { return ran == added; })) << ran << " of " << added;
  }
}

}  // namespace
}  // namespace economy
