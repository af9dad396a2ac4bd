/*
 * Checks which app keys give a service and which events it records. Each test that records first
 * writes settings and a conversion file, then takes the service by its key, lets it decide on
 * consent and connects. Events reach the file only after a connect with consent granted, and the
 * tests read them back from there.
 */
#include "platform/attribution/AttributionService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/TestEngine.h"
#include "platform/PlatformSettings.h"

namespace platform {
namespace {

// A well-formed key: 32 characters, all capital letters or digits.
constexpr const char* Key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class AttributionServiceTest : public ::testing::Test {
 protected:
  // Consent and the conversion file have to be in place before the service decides and connects,
  // so tests call this first.
  void Configure(bool consent, const std::string& conversionText) {
    PlatformSettings settings;
    settings.attribution.appKey = Key;
    settings.attribution.conversionDataFile = "attribution/conversion.json";
    settings.attribution.consentGranted = consent;
    PlatformSettings::Set(settings);
    std::filesystem::create_directories(engine_.DataPath() / "attribution");
    std::ofstream(engine_.DataPath() / "attribution" / "conversion.json") << conversionText;
  }

  engine::test::TestEngine engine_;
};

// After the empty key, each one breaks a single rule: lower case, 31 characters, 33 characters,
// and a hyphen among 32.
TEST_F(AttributionServiceTest, MalformedKeysAreRefusedWithoutShowingThem) {
  for (const std::string key : {"", "abcdefghijklmnopqrstuvwxyz012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-"}) {
    EXPECT_EQ(AttributionService::GetInstance(key), nullptr) << key;
    // Searching the log for an empty string would match any message.
    if (!key.empty()) {
      EXPECT_FALSE(engine_.HasLog(key));
    }
  }
  EXPECT_EQ(engine_.CountLogs(engine::LogType::Error), 5);
  // Asking twice with the same key gives the same service, and even a good key stays out of the
  // log.
  EXPECT_EQ(AttributionService::GetInstance(Key), AttributionService::GetInstance(Key));
  EXPECT_FALSE(engine_.HasLog(Key));
}

TEST_F(AttributionServiceTest, ConnectReadsConversionDataAndRecordsOnlyWhenOptedIn) {
  Configure(true, R"({"af_status":"Non-organic","media_source":"campaign_7"})");
  auto* service = AttributionService::GetInstance(Key);
  service->SetStoreType(AttributionStore::GooglePlay);
  service->SendEvent("Open_1st_car", {{"revenue", "12"}});  // before connecting: dropped
  EXPECT_TRUE(service->DecideOptInFromConsentPlatform());
  service->Connect();
  service->Connect();
  // A second connect is counted, not ignored.
  EXPECT_EQ(service->ConnectCount(), 2);
  EXPECT_EQ(service->ConversionData().value("media_source", ""), "campaign_7");
  service->SendEvent("Open_3rd_car", {{"revenue", "15"}});
  service->TrackAdRevenue(0.0125);

  auto events = AttributionService::ReadEvents();
  // Of the three calls only the two after connecting are stored; ad revenue is kept as an ordinary
  // event with a numeric parameter.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Open_3rd_car");
  EXPECT_EQ(events[0].parameters, (std::vector<EventParameter>{EventParameter::Text("revenue", "15")}));
  EXPECT_EQ(events[1].name, AttributionService::AdRevenueEvent);
  EXPECT_EQ(*events[1].Find("revenue"), EventParameter::Value(0.0125));
}

// Consent is refused and the file is unreadable at once. Connecting still completes with empty
// conversion data and a logged error, and the event sent afterwards is not stored.
TEST_F(AttributionServiceTest, OptedOutOrBrokenConversionDataRecordsNothing) {
  Configure(false, "not json");
  auto* service = AttributionService::GetInstance(Key);
  EXPECT_FALSE(service->DecideOptInFromConsentPlatform());
  service->Connect();
  EXPECT_TRUE(service->ConversionData().empty());
  EXPECT_TRUE(engine_.HasLog("conversion data file is not a JSON object", engine::LogType::Error));
  service->SendEvent("Open_1st_car", {{"revenue", "1"}});
  EXPECT_TRUE(AttributionService::ReadEvents().empty());
}

}  // namespace
}  // namespace platform
