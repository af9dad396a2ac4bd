/*
 * Follows events from AnalyticsManager through the sink into the analytics service and reads them
 * back as the service recorded them. The tests cover how field values turn into typed parameters,
 * how a screen event is renamed, and what happens to events that cannot be converted.
 */
#include "economy/analytics/AnalyticsServiceSink.h"

#include <gtest/gtest.h>

#include "economy/analytics/AnalyticsManager.h"
#include "engine/testing/TestEngine.h"
#include "platform/analytics/AnalyticsService.h"

namespace economy {
namespace {

using platform::EventParameter;

class AnalyticsServiceSinkTest : public ::testing::Test {
 protected:
  AnalyticsServiceSinkTest() {
    AnalyticsServiceSink::Subscribe();
    // A sink subscribed twice over would record each event double and break the event counts in
    // both tests.
    AnalyticsServiceSink::Subscribe();  // subscribed once however often
  }
  engine::test::TestEngine engine;
};

TEST_F(AnalyticsServiceSinkTest, EventsReachTheServiceTyped) {
  // Holds 154 characters. The expected 100 x show that the spaces are trimmed before the cut;
  // cutting first would leave 98.
  const std::string longText = "  " + std::string(150, 'x') + "  ";
  AnalyticsManager::Log("LogScreen", "Menu");
  AnalyticsManager::Log("Typed", {{"long", std::int64_t{123}},
                                  {"float", 1.5f},
                                  {"double", 0.25},
                                  {"text", longText},
                                  {"absent", std::monostate{}},
                                  {"int", -7}});
  AnalyticsManager::Log("NoFields", FieldTable{});
  AnalyticsManager::Log("LogScreen", {{"message", "Garage"}, {"extra", 2}});

  auto events = platform::AnalyticsService::ReadEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "screen_view");
  EXPECT_EQ(events[0].parameters, (std::vector<EventParameter>{EventParameter::Text("screen_class", "game.scene"),
                                                               EventParameter::Text("screen_name", "Menu")}));
  EXPECT_EQ(events[1].name, "Typed");
  EXPECT_EQ(events[1].parameters,
            (std::vector<EventParameter>{EventParameter::Integer("long", 123), EventParameter::Double("float", 1.5),
                                         EventParameter::Double("double", 0.25), EventParameter::Text("text", std::string(100, 'x')),
                                         EventParameter::Integer("absent", 0), EventParameter::Integer("int", -7)}));
  EXPECT_EQ(events[2].name, "NoFields");
  EXPECT_TRUE(events[2].parameters.empty());
  EXPECT_EQ(events[3].parameters.back(), EventParameter::Integer("extra", 2));
}

TEST_F(AnalyticsServiceSinkTest, AFailingEventIsLoggedAndNotSent) {
  // 1 << 40 is 1099511627776, beyond 32 bits, and the whole event is dropped. The next one fails
  // as well, being a screen event without the "message" that names the screen.
  AnalyticsManager::Log("TooBig", "value", std::int64_t{1} << 40);
  AnalyticsManager::Log("LogScreen", "other", 1);
  // Goes straight to the sink and so past the manager's name check, which would refuse more than
  // 40 characters; the sink shortens the name instead.
  AnalyticsServiceSink::Log("SentStraightByTheAdsLayerWithAVeryLongName_Level", {{"level", 30}});
  auto events = platform::AnalyticsService::ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "SentStraightByTheAdsLayerWithAVeryLongNa") << "cut to 40 characters";
  EXPECT_EQ(engine.CountLogs(engine::LogType::Exception), 2);
  EXPECT_TRUE(engine.HasLog("event TooBig not sent"));
}

}  // namespace
}  // namespace economy
