/*
 * Takes the attribution adapter through its life on a systems object: before initialisation,
 * initialised, resumed, and destroyed. Revenue reaches it through an impression event passed to
 * InitAttribution, milestones through the static SendEvent, and both are read back from the
 * service's records. The fixture's settings must be in place before InitAttribution is called.
 */
#include "economy/analytics/AttributionAdapter.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "platform/PlatformSettings.h"
#include "platform/attribution/AttributionService.h"

namespace economy {
namespace {

constexpr const char* Key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class AttributionAdapterTest : public ::testing::Test {
 protected:
  AttributionAdapterTest() {
    platform::PlatformSettings settings;
    settings.attribution.appKey = Key;
    settings.attribution.consentGranted = true;
    platform::PlatformSettings::Set(settings);
  }
  engine::test::TestEngine engine;
};

TEST_F(AttributionAdapterTest, StartsOnceAndForwardsRevenueAndMilestones) {
  // Must leave no trace: the count of two events further down would be three if this one had been
  // kept.
  AttributionAdapter::SendEvent("Open_1st_car", 3);  // no adapter: nothing
  auto* adapter = engine::GameObject::Create("Systems")->AddComponent<AttributionAdapter>();
  EXPECT_EQ(AttributionAdapter::Instance(), adapter);
  // Pausing before initialisation just logs a message. It also sets up the later SetPaused(false),
  // which counts as a resume only because the application is paused here.
  engine::Application::SetPaused(true);
  EXPECT_TRUE(engine.HasLog("[Attribution] not initialised"));

  engine::Event<double> impressions;
  adapter->InitAttribution(impressions);
  adapter->InitAttribution(impressions);  // once
  ASSERT_TRUE(adapter->IsInitialized());
  auto* service = platform::AttributionService::GetInstance(Key);
  EXPECT_EQ(service->StoreType(), platform::AttributionStore::GooglePlay);
  // Two calls to InitAttribution have made one connection.
  EXPECT_EQ(service->ConnectCount(), 1);
  engine::Application::SetPaused(false);
  EXPECT_EQ(service->ConnectCount(), 2) << "a resume connects again";

  impressions.Invoke(0.02);
  AttributionAdapter::SendEvent("Open_3rd_car", 12);
  auto events = platform::AttributionService::ReadEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, platform::AttributionService::AdRevenueEvent);
  EXPECT_EQ(events[1].name, "Open_3rd_car");
  // The milestone was sent as the number 12 but is recorded as text.
  EXPECT_EQ(*events[1].Find("value"), platform::EventParameter::Value(std::string("12")));
  EXPECT_FALSE(engine.HasLog(Key)) << "the key is never logged";

  // Destroyed at once, without waiting for a frame, while the impression event lives on. Invoking
  // it afterwards shows that the adapter has unsubscribed.
  engine::Object::DestroyImmediate(adapter->gameObject());
  EXPECT_EQ(AttributionAdapter::Instance(), nullptr);
  impressions.Invoke(0.05);  // the destroyed adapter no longer listens
  EXPECT_EQ(platform::AttributionService::ReadEvents().size(), 2u);
}

TEST_F(AttributionAdapterTest, AMissingKeyLeavesAttributionOff) {
  // Replaces the settings made by the fixture's constructor, key included, before InitAttribution
  // can use them.
  platform::PlatformSettings::Set({});
  auto* adapter = engine::GameObject::Create("Systems")->AddComponent<AttributionAdapter>();
  engine::Event<double> impressions;
  adapter->InitAttribution(impressions);
  EXPECT_FALSE(adapter->IsInitialized());
  EXPECT_TRUE(engine.HasLog("application key is missing", engine::LogType::Error));
}

}  // namespace
}  // namespace economy
