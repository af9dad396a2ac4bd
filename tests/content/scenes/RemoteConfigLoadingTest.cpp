// The remote configuration as a work item: a transition waits until its values arrive.

#include <gtest/gtest.h>

#include <fstream>

#include "economy/remoteconfig/RemoteConfig.h"
#include "engine/core/Application.h"
#include "platform/PlatformSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/content/scenes/SceneFlowFixture.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"

namespace content::wyn {
namespace {

// Holds a scene switch open with a stalled configuration request and then lets it go. The service
// reads a small JSON file as its source, and UpdateWhileSceneLoading puts the configuration among
// the loader's work items. The switch to Second therefore stays on First until the released
// request delivers the values.
TEST(RemoteConfigLoadingTest, TheNextTransitionWaitsUntilTheValuesArrive) {
  test::SceneFlow flow;
  ASSERT_TRUE(flow.StepUntilIdle());
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  auto file = flow.t.DataPath() / "remote.json";
  std::ofstream(file) << R"({"DAILY_REWARD_ANDROID":true})";
  platform::PlatformSettings settings;
  settings.remoteConfig.source = file.string();
  platform::PlatformSettings::Set(settings);
  auto& remote = platform::RemoteConfigService::DefaultInstance();
  // Has to be set before the update, or the request could finish before the hold is checked.
  remote.SetFetchMode(platform::RequestMode::Stall);

  economy::RemoteConfig::UpdateWhileSceneLoading();
  ASSERT_FALSE(economy::RemoteConfig::IsUpdated());
  // Addresses are compared because the listed item is the service object itself, not a wrapper
  // around it.
  EXPECT_EQ(SceneLoaderBase::FindLoadable<economy::RemoteConfig::IService>().get(),
            &economy::RemoteConfig::GetService());
  SceneLoaderBase::SwitchToScene("Second", 0.0f);
  // The request must have stalled before the 30 frames count, so that the hold is tested with the
  // values still outstanding.
  ASSERT_TRUE(economy::test::StepUntilReal(flow.t, [&] { return remote.StalledRequests() == 1; }));
  flow.t.Step(30);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(flow.Active(), "First") << "held for the values";

  remote.ReleaseStalledRequests();
  ASSERT_TRUE(economy::test::StepUntilReal(flow.t, [] { return !SceneLoaderBase::IsLoadingLevel(); }));
  EXPECT_EQ(flow.Active(), "Second");
  EXPECT_TRUE(economy::RemoteConfig::GetBool("DAILY_REWARD_ANDROID"));
}

}  // namespace
}  // namespace content::wyn
