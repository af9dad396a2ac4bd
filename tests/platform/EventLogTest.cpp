/*
 * Events are logged through AnalyticsService, the event file is damaged by hand between calls, and
 * the whole file is read back. Good lines have to return unchanged and in order, while a bad line
 * costs only itself.
 */
#include "platform/EventLog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/testing/TestEngine.h"
#include "platform/analytics/AnalyticsService.h"

namespace platform {
namespace {

TEST(EventLogTest, EventsReadBackWithTheirOrderKindsAndTime) {
  engine::test::TestEngine engine;
  // A fixed clock makes the recorded time predictable down to the milliseconds.
  engine::DateTime::SetNowOverride(engine::DateTime(2026, 5, 1, 10, 0, 0, 250, engine::DateTimeKind::Utc));
  // The values try what text storage loses easily: quotes and non-ASCII letters, a whole-numbered
  // double that must not return as an integer, and an integer beyond 32 bits. Alpha comes last, so
  // sorting by name would break the comparison.
  const std::vector<EventParameter> parameters = {
      EventParameter::Text("Source", "InGame \"quoted\" ünïcode"), EventParameter::Integer("BalanceDifference", 300),
      EventParameter::Double("Ratio", 1.0), EventParameter::Integer("Big", 1LL << 40),
      EventParameter::Text("Alpha", "")};
  AnalyticsService::LogEvent("MoreMoney", parameters);
  AnalyticsService::LogEvent("DailyTasksClick");
  // A torn or foreign line is skipped, the others still read.
  std::ofstream(AnalyticsService::EventFile(), std::ios::app) << "{\"name\":\"Tor\n";
  AnalyticsService::LogEvent("ReplaceTask");

  auto events = AnalyticsService::ReadEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "MoreMoney");
  EXPECT_EQ(events[0].parameters, parameters);
  EXPECT_EQ(events[0].time, "2026-05-01T10:00:00.250Z");
  EXPECT_TRUE(events[1].parameters.empty());
  EXPECT_EQ(events[2].name, "ReplaceTask");
  EXPECT_EQ(AnalyticsService::EventFile(), engine.DataPath() / "analytics" / "events.jsonl");
}

TEST(EventLogTest, ALineTornByACrashDoesNotSwallowTheNextEvent) {
  engine::test::TestEngine engine;
  AnalyticsService::LogEvent("First");
  // No newline ends this fragment, so the next event has to begin on a line of its own. The
  // temporary stream closes at the end of the statement, before LogEvent appends.
  std::ofstream(AnalyticsService::EventFile(), std::ios::app) << R"({"name":"Torn","param)";
  AnalyticsService::LogEvent("Next");
  // An integer past 64 bits is no parameter of ours: the line is skipped.
  std::ofstream(AnalyticsService::EventFile(), std::ios::app)
      << R"({"name":"Huge","parameters":{"n":18446744073709551615}})" << '\n';
  AnalyticsService::LogEvent("Last");
  auto events = AnalyticsService::ReadEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "First");
  EXPECT_EQ(events[1].name, "Next");
  EXPECT_EQ(events[2].name, "Last");
  // The torn line and the oversized integer are counted together in one warning.
  EXPECT_TRUE(engine.HasLog("EventLog: skipped 2 unreadable lines", engine::LogType::Warning));
}

}  // namespace
}  // namespace platform
