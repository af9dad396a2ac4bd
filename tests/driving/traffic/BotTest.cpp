// Traffic cars driving on their own: lane keeping, following, oncoming lanes,
// lane changes, crashes and parking.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "tests/driving/traffic/TrafficTestRide.h"

namespace driving {
namespace {

using engine::Vector3;
using testing::TrafficTestRide;

// A map scene whose traffic starts nothing by itself: the tests start the cars,
// and the tracked point stays 100 ahead of the first car started.
struct BotTest : ::testing::Test {
  TrafficTestRide ride{"Lakeside"};
  Traffic& traffic = *ride.traffic;
  Bot* tracked = nullptr;

  void SetUp() override { traffic.isSpawnAllowed = false; }

  Bot& Car(int index) { return *traffic.trafficCars[static_cast<std::size_t>(index)]; }

  // Starts a car in a lane; entered, it also joins the lane's list.
  Bot& Start(int index, float at, int lane, float kmh, bool reverse = false, bool entered = false) {
    Bot& bot = Car(index);
    bot.StartBot(at, traffic.lines[static_cast<std::size_t>(lane)], kmh, traffic.path.Get(), reverse);
    if (!tracked) tracked = &bot;
    Track();
    if (entered) {
      std::erase_if(traffic.pool, [&](const auto& entry) { return entry == &bot; });
      traffic.InsertBotToLineList(&bot, at, lane);
    }
    return bot;
  }

  void Track() { traffic.trafficDistPos[0] = tracked->closestDistance.x + 100.0f; }

  void Seconds(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) Step();
  }
  void Step() {
    Track();
    ride.engine.Step(1);
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      Step();
      if (done()) return true;
    }
    return false;
  }

  // The car's lateral offset from the centre line, positive to the right of the path direction.
  float Offset(const Bot& bot) {
    const VertexPath& path = ride.Path();
    const Vector3 position = bot.r->Position();
    const Vector3 centre = path.GetPositionAtDistance(bot.closestDistance.x);
    return Vector3::Dot(position - centre,
                        VertexPath::LateralNormal(path.GetDirectionAtDistance(bot.closestDistance.x)));
  }
};

TEST_F(BotTest, ALoneCarKeepsItsLaneAtItsCruisingSpeedAndNeverBrakesForItself) {
  Bot& bot = Start(0, 500.0f, 1, 80.0f);
  const float start = bot.closestDistance.x;
  float driven = 0.0f;
  // 13.5 s: the last new cruising speed (drawn at 10 s) is reached by then.
  for (int frame = 0; frame < 810; ++frame) {
    Step();
    // Its look-ahead never finds the car's own colliders: it always accelerates gently.
    ASSERT_EQ(bot.speedChange, 10.0f) << "frame " << frame;
    driven += bot.speed / 3.6f / 60.0f;
    if (frame > 60) {
      ASSERT_NEAR(Offset(bot), traffic.lines[1], 0.3f) << "frame " << frame;
    }
  }
  EXPECT_NEAR(bot.speed, bot.randSpeed, 0.5f);
  EXPECT_GE(bot.randSpeed, 75.0f);
  EXPECT_LT(bot.randSpeed, 91.0f);
  EXPECT_NEAR(ride.Path().DistanceBetweenDistances(bot.closestDistance.x, start, true), driven, 0.03f * driven);
  EXPECT_FALSE(bot.crash);
}

TEST_F(BotTest, AFasterCarFollowsASlowerOneWithoutTouchingIt) {
  Bot& leader = Start(1, 540.0f, 2, 60.0f);
  Bot& follower = Start(0, 500.0f, 2, 85.0f);
  Seconds(25.0f);
  EXPECT_FALSE(follower.crash);
  EXPECT_FALSE(leader.crash);
  const float gap = ride.Path().DistanceBetweenDistances(leader.closestDistance.x - leader.backSize,
                                                         follower.closestDistance.x + follower.frontSize, true);
  EXPECT_GT(gap, 0.5f);
  EXPECT_LT(gap, 15.0f);
  EXPECT_NEAR(follower.speed, leader.speed - 3.0f, 6.0f);
}

TEST_F(BotTest, AnOncomingCarDrivesAgainstThePathInItsLane) {
  Bot& bot = Start(0, 800.0f, 0, 90.0f, true);
  const float start = bot.closestDistance.x;
  Seconds(8.0f);
  const VertexPath& path = ride.Path();
  EXPECT_LT(path.DistanceBetweenDistances(bot.closestDistance.x, start, true), -150.0f);
  EXPECT_LT(Vector3::Dot(bot.transform()->Forward(), path.GetDirectionAtDistance(bot.closestDistance.x)), -0.95f);
  EXPECT_NEAR(Offset(bot), traffic.lines[0], 0.3f);
}

TEST_F(BotTest, AskedToChangeLanesACarSignalsAndSettlesInTheNeighbouringLane) {
  Bot& bot = Start(0, 600.0f, 0, 80.0f, false, true);
  Seconds(1.0f);
  bot.ChangeLine();
  ASSERT_TRUE(bot.changingLine);
  EXPECT_TRUE(traffic.roadLines[0].empty());
  ASSERT_EQ(traffic.roadLines[1].size(), 1u);
  Seconds(0.3f);
  // The lane offset grows: the right-hand light blinks yellow.
  EXPECT_EQ(bot.RLight->GetColor(), engine::Color(1.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(bot.LLight->GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  ASSERT_TRUE(StepUntil([&] { return !bot.changingLine; }, 10.0f));
  EXPECT_EQ(bot.line, traffic.lines[1]);
  EXPECT_EQ(bot.avSpeed, traffic.avSpeed[1]);
  Seconds(2.0f);
  EXPECT_NEAR(Offset(bot), traffic.lines[1], 0.3f);
}

TEST_F(BotTest, LaneChangesAreRefusedWhereTheyDoNotFit) {
  Bot& outer = Start(0, 600.0f, 3, 80.0f, false, true);
  Start(1, 601.0f, 2, 80.0f, false, true);
  Seconds(0.5f);
  // The neighbouring lane is taken right beside it.
  outer.ChangeLine();
  EXPECT_FALSE(outer.changingLine);
  EXPECT_EQ(traffic.roadLines[3].size(), 1u);
  // Far ahead of the player (more than 130 ahead of the tracked point - 200), cars keep their lanes.
  Bot& ahead = Start(2, outer.closestDistance.x + 40.0f, 0, 80.0f, false, true);
  Seconds(0.2f);
  ahead.ChangeLine();
  EXPECT_FALSE(ahead.changingLine);
  // Idle cars ignore the request.
  Bot& idle = Car(3);
  idle.ChangeLine();
  EXPECT_FALSE(idle.changingLine);
}

TEST_F(BotTest, InTwoWayLanesOnlyTheLanesOfOneDirectionSwap) {
  traffic.trafficDistPos[0] = 700.0f;
  for (int lane = 0; lane < Traffic::LaneCount; ++lane) {
    traffic.roadLines[static_cast<std::size_t>(lane)].clear();
    Bot& bot = Car(lane);
    bot.closestDistance.x = 500.0f;
    bot.speed = 80.0f;
    EXPECT_EQ(bot.ChangeLineTwoWayMode(lane, -10), lane ^ 1) << "lane " << lane;
  }
}

TEST_F(BotTest, ACollisionCrashesBothCarsForEightToElevenSeconds) {
  Bot& up = Start(0, 600.0f, 1, 90.0f);
  Bot& down = Start(1, 680.0f, 1, 90.0f, true);
  ASSERT_TRUE(StepUntil([&] { return up.crash && down.crash; }, 10.0f));
  const float crashedAt = engine::Time::GameTime();
  Step();
  EXPECT_EQ(up.RLight->GetColor(), engine::Color(1.0f, 1.0f, 0.0f, 1.0f));
  Seconds(4.0f);
  EXPECT_EQ(up.speed, 0.0f);
  ASSERT_TRUE(StepUntil([&] { return !up.crash; }, 13.0f));
  const float crashed = engine::Time::GameTime() - crashedAt;
  EXPECT_GE(crashed, 7.9f);
  EXPECT_LT(crashed, 12.1f);
}

TEST_F(BotTest, AStoppedCarIsParkedIdleAtTheOrigin) {
  Bot& bot = Start(0, 600.0f, 1, 90.0f);
  Seconds(1.0f);
  bot.StopBot();
  ride.engine.Step(2);
  EXPECT_FALSE(bot.active);
  EXPECT_TRUE(bot.r->IsKinematic());
  EXPECT_TRUE(bot.col->IsTrigger());
  EXPECT_EQ(bot.transform()->Position(), Vector3::Zero());
  EXPECT_EQ(bot.closestDistance, engine::Vector2(0.0f, 0.0f));
  EXPECT_EQ(bot.sound->Volume(), 0.0f);
}

TEST_F(BotTest, ParkedCarsHaveTheirCollidersOffSoTheyNeverMeetAtTheOrigin) {
  auto collidersOn = [](const Bot& bot) {
    int on = 0;
    for (const auto* collider : bot.GetComponentsInChildren<engine::Collider>(true)) on += collider->Enabled();
    return on;
  };
  ASSERT_GE(traffic.trafficCars.size(), 2u);
  // Every car of the pool waits at the origin with its body and sensor off.
  for (const auto& bot : traffic.pool) {
    EXPECT_EQ(collidersOn(*bot), 0) << bot->Name();
  }
  Bot& bot = Start(0, 600.0f, 1, 90.0f);
  EXPECT_EQ(collidersOn(bot), 2) << "body and overtake sensor";
  EXPECT_FALSE(bot.col->IsTrigger());
  bot.StopBot();
  EXPECT_EQ(collidersOn(bot), 0);
}

}  // namespace
}  // namespace driving
