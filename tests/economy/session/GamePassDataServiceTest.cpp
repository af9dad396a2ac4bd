/*
 * Checks how application starts, distinct days and session length are counted in the player's pass
 * data. The fixture keeps one progress record alive and imitates each start by replacing the
 * service component under a fixed local time, so the counts build up from launch to launch.
 * Separate tests cover a missing progress record and the strict reading of the stored day.
 */
#include "economy/session/GamePassDataService.h"

#include <gtest/gtest.h>

#include "economy/session/PlayerProgressService.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"

namespace economy {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

class GamePassDataServiceTest : public ::testing::Test {
 protected:
  GamePassDataServiceTest() {
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::FromHours(2));
    // Keeps the set-up in one batch, so the progress service is already there when the context
    // registers it.
    engine::AwakeBatch batch;
    auto* systems = engine::GameObject::Create("Systems");
    auto* context = systems->AddComponent<framework::GameContext>();
    progress = systems->AddComponent<PlayerProgressService>();
    context->SetPlayerProgressService(progress);  // the context loads the record when it registers
  }
  // One start of the application at the given local time.
  void LaunchAt(int year, int month, int day, int hour) {
    // The time is local because the day is counted by the local calendar.
    DateTime::SetNowOverride(DateTime(year, month, day, hour, 0, 0, DateTimeKind::Local));
    // The previous service has to be gone at once, before the new one is added; on the first
    // launch the pointer is still null.
    engine::Object::DestroyImmediate(launch);
    launch = progress->gameObject()->AddComponent<GamePassDataService>();
  }
  const GamePassData& Pass() { return progress->Progress().PassData; }

  engine::test::TestEngine engine;
  PlayerProgressService* progress = nullptr;
  GamePassDataService* launch = nullptr;
};

TEST_F(GamePassDataServiceTest, CountsLaunchesAndDays) {
  LaunchAt(2026, 12, 19, 9);
  EXPECT_EQ(Pass().DateTimeLastDayLauch, "12/19/2026 00:00:00");
  LaunchAt(2026, 12, 19, 23);
  EXPECT_EQ(Pass().AppLauchCount, 2);
  EXPECT_EQ(Pass().DaysLauchCount, 1) << "two launches on one day count one day";
  // Only an hour after the launch at 23:00, but past midnight: the date decides, not the hours
  // gone by.
  LaunchAt(2026, 12, 20, 0);
  EXPECT_EQ(Pass().AppLauchCount, 3);
  EXPECT_EQ(Pass().DaysLauchCount, 2);
  EXPECT_EQ(Pass().DateTimeLastDayLauch, "12/20/2026 00:00:00");
  // Spoils the stored day while the clock stays on 20 December, so the unreadable text alone
  // raises the day count from 2 to 3.
  progress->Progress().PassData.DateTimeLastDayLauch = "garbage";
  LaunchAt(2026, 12, 20, 5);
  EXPECT_EQ(Pass().DaysLauchCount, 3) << "an unreadable day counts as a new one";
}

TEST_F(GamePassDataServiceTest, TheSessionLengthFollowsGameTime) {
  LaunchAt(2026, 12, 19, 9);
  engine.Step(60);
  EXPECT_FLOAT_EQ(Pass().LastSessionDuration, engine::Time::GameTime());
  float before = Pass().LastSessionDuration;
  // With the time scale at zero the frames go on but game time does not, so the length must not
  // grow.
  engine::Time::SetTimeScale(0.0f);
  engine.Step(60);
  EXPECT_FLOAT_EQ(Pass().LastSessionDuration, before) << "a paused game stands still";
}

TEST(GamePassDataServiceNoProgressTest, WithoutALoadedRecordNothingIsCounted) {
  engine::test::TestEngine engine;
  engine::GameObject::Create("Systems")->AddComponent<GamePassDataService>();
  engine.Step(3);
  EXPECT_TRUE(engine.HasLog("launches are not counted", engine::LogType::Warning));
}

TEST(GamePassDataServiceParseTest, Days) {
  EXPECT_EQ(GamePassDataService::ParseDay("12/19/2026 00:00:00"), DateTime(2026, 12, 19, 0, 0, 0, DateTimeKind::Local));
  // The whole text has to match: month 13, 30 February, a missing time and trailing characters
  // each give MinValue, which no launch day equals.
  for (const char* bad : {"", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "12/19/2026", "12/19/2026 00:00:00 extra"}) {
    EXPECT_EQ(GamePassDataService::ParseDay(bad), DateTime::MinValue) << bad;
  }
}

}  // namespace
}  // namespace economy
