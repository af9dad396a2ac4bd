// The traffic's bookkeeping, checked after every frame of headless rides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "tests/driving/traffic/TrafficTestRide.h"

namespace driving {
namespace {

using testing::TrafficTestRide;

// Cars are returned by the frame after they leave the window; the tracked point
// and the cars move on by at most this much in between.
constexpr float kWindowSlack = 10.0f;

::testing::AssertionResult EveryCarInOnePlace(const Traffic& traffic) {
  // Tallies cars by address over the pool and the lanes. A new key starts at 0, so a car met once
  // ends at 1, and one left in the pool while it also stands in a lane ends at 2.
  std::map<const Bot*, int> seen;
  for (const auto& bot : traffic.pool) ++seen[bot.Get()];
  for (const auto& lane : traffic.roadLines) {
    for (const auto& bot : lane) ++seen[bot.Get()];
  }
  // Looking up a car that is held nowhere adds it with 0, which fails here. Past this loop the
  // ride's cars all stand in the map with 1, so a differing size below means that the pool or a
  // lane holds a car trafficCars does not list.
  for (const auto& bot : traffic.trafficCars) {
    if (seen[bot.Get()] != 1) {
      return ::testing::AssertionFailure() << bot->Name() << " is held " << seen[bot.Get()] << " times";
    }
  }
  if (seen.size() != traffic.trafficCars.size()) {
    return ::testing::AssertionFailure() << "the pool and lanes hold " << seen.size() << " cars, the ride has "
                                         << traffic.trafficCars.size();
  }
  // The active flag has to agree with the list a car is in: off in the pool, on in a lane.
  for (const auto& bot : traffic.pool) {
    if (bot->active) return ::testing::AssertionFailure() << bot->Name() << " is idle in the pool but driving";
  }
  for (const auto& lane : traffic.roadLines) {
    for (const auto& bot : lane) {
      if (!bot->active) return ::testing::AssertionFailure() << bot->Name() << " is in a lane but idle";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LanesSortedByDistance(const Traffic& traffic, const VertexPath& path) {
  for (std::size_t lane = 0; lane < traffic.roadLines.size(); ++lane) {
    const auto& cars = traffic.roadLines[lane];
    // Comparing neighbours covers the whole lane, and starting at 1 lets empty lanes and lanes of
    // one car pass.
    for (std::size_t i = 1; i < cars.size(); ++i) {
      const float before = cars[i - 1]->closestDistance.x;
      const float after = cars[i]->closestDistance.x;
      // The path compares, not a plain >, because distances start again at the end of the loop: a
      // car 10 before the end rightly comes before one at 15.
      if (path.IsDistanceBigger(before, after)) {
        return ::testing::AssertionFailure() << "lane " << lane << ": car " << i - 1 << " at " << before
                                             << " comes before car " << i << " at " << after;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CarsWithinWindow(const Traffic& traffic, const VertexPath& path, float behind) {
  const float p = traffic.trafficDistPos[0];
  for (const auto& lane : traffic.roadLines) {
    for (const auto& bot : lane) {
      // Signed, and positive for a car ahead of the tracked point. With behind at 300 the accepted
      // offsets run from -310 to 10.
      const float offset = path.DistanceBetweenDistances(bot->closestDistance.x, p, true);
      if (offset > kWindowSlack || offset < -behind - kWindowSlack) {
        return ::testing::AssertionFailure() << bot->Name() << " drives " << offset << " from the tracked point";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LanesDriveTheirWay(const Traffic& traffic, const VertexPath& path) {
  for (int lane = 0; lane < Traffic::LaneCount; ++lane) {
    // In two-way mode lanes 0 and 1 carry the oncoming cars; in one-way mode no lane does.
    const bool oncoming = traffic.TwoWayMode() && lane < 2;
    for (const auto& bot : traffic.roadLines[static_cast<std::size_t>(lane)]) {
      if (bot->_isReverse != oncoming) {
        return ::testing::AssertionFailure() << bot->Name() << " in lane " << lane << " drives the wrong way";
      }
      const engine::Vector3 velocity = bot->r->Velocity();
      const engine::Vector3 road = path.GetDirectionAtDistance(bot->closestDistance.x);
      // The flag alone does not prove the motion, so the velocity is held against the road's
      // direction: a negative dot product means driving against it. Cars at a speed of 1 or less
      // are left out, as a nearly still car has no clear direction.
      if (velocity.Magnitude() > 1.0f && (engine::Vector3::Dot(velocity, road) < 0.0f) != oncoming) {
        return ::testing::AssertionFailure() << bot->Name() << " in lane " << lane << " moves the wrong way";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A car cruises at its lane's average speed plus at most 15 and never goes faster
// (after a lane change it slows down to the new lane's speeds).
::testing::AssertionResult SpeedsBounded(const Traffic& traffic) {
  // Taken over all lanes, so a car that has just left the fastest lane still passes while it
  // brakes.
  const float fastest = *std::max_element(traffic.avSpeed.begin(), traffic.avSpeed.end()) + 15.0f;
  for (const auto& lane : traffic.roadLines) {
    for (const auto& bot : lane) {
      // An exact comparison of floats: a car has to carry a lane's average unchanged, not a value
      // calculated from it.
      if (std::find(traffic.avSpeed.begin(), traffic.avSpeed.end(), bot->avSpeed) == traffic.avSpeed.end()) {
        return ::testing::AssertionFailure() << bot->Name() << " keeps " << bot->avSpeed << ", no lane's average";
      }
      // Two limits apply. With the car's own average at 80 and the fastest lane's at 100, the
      // cruising speed may reach 90 and the current speed 115.
      if (bot->speed < 0.0f || bot->speed > fastest || bot->randSpeed > bot->avSpeed + 10.0f) {
        return ::testing::AssertionFailure() << bot->Name() << " drives " << bot->speed << " (cruising at "
                                             << bot->randSpeed << ") in a lane of " << bot->avSpeed;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct RideCase {
  std::string map;
  bool twoWay;
  int trafficAmount;  // the menu's density; 5 and more empties the short gap range
  float playerKmh;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RideCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RideCase& ride, std::ostream* os) {
  *os << ride.map << (ride.twoWay ? " two-way" : " one-way") << ", traffic " << ride.trafficAmount << ", player at "
      << ride.playerKmh << " km/h";
}

class TrafficInvariants : public ::testing::TestWithParam<RideCase> {};

// Builds the ride from the parameter, checks its set-up, then drives 2400 frames and tests the
// five rules after each. ASSERT ends the ride at the first broken rule, so one fault does not
// repeat through all later frames.
TEST_P(TrafficInvariants, HoldEveryFrameOfARide) {
  const RideCase& ride = GetParam();
  TrafficTestRide test(ride.map, {.trafficMode = ride.twoWay ? 1 : 0, .trafficAmount = ride.trafficAmount});
  ASSERT_NE(test.traffic, nullptr);
  Traffic& traffic = *test.traffic;
  ASSERT_EQ(static_cast<int>(traffic.trafficCars.size()), traffic.botsAmount + 1);
  ASSERT_EQ(traffic.TwoWayMode(), ride.twoWay);
  // The factor depends on the sign: 5 gives 100, while -5 gives -40.
  ASSERT_EQ(traffic.trafficAmountF, ride.trafficAmount * (ride.trafficAmount >= 0 ? 20 : 8));
  test.Start(100.0f);
  const VertexPath& path = test.Path();
  const float behind = ride.twoWay ? 350.0f : 300.0f;

  double speedSum = 0.0;
  double averageSum = 0.0;
  int active = 0;
  int mostActive = 0;
  for (int frame = 0; frame < 40 * 60; ++frame) {
    test.Drive(ride.playerKmh);
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    ASSERT_TRUE(EveryCarInOnePlace(traffic));
    ASSERT_TRUE(LanesSortedByDistance(traffic, path));
    ASSERT_TRUE(CarsWithinWindow(traffic, path, behind));
    ASSERT_TRUE(LanesDriveTheirWay(traffic, path));
    ASSERT_TRUE(SpeedsBounded(traffic));
    int now = 0;
    for (const auto& lane : traffic.roadLines) {
      for (const auto& bot : lane) {
        // Summed per car and frame, so a car weighs as much as the time it spends on the road.
        speedSum += bot->speed;
        averageSum += bot->avSpeed;
        ++now;
      }
    }
    active += now;
    mostActive = std::max(mostActive, now);
  }
  // Also guards the divisions below against zero.
  ASSERT_GT(active, 0);
  // Traffic runs all ride long, and on the whole at its lanes' average speeds.
  EXPECT_GE(mostActive, 8);
  // The tolerance is 15 % of the mean lane average: for a mean of 80 the cars' mean speed may lie
  // between 68 and 92.
  EXPECT_NEAR(speedSum / active, averageSum / active, 0.15 * averageSum / active);
}

INSTANTIATE_TEST_SUITE_P(Rides, TrafficInvariants,
                         ::testing::Values(RideCase{"Lakeside", false, 0, 160.0f},
                                           RideCase{"Highland", false, 5, 200.0f},
                                           RideCase{"Riverbend", false, -5, 60.0f},
                                           RideCase{"Lakeside", true, 0, 160.0f},
                                           RideCase{"Highland", true, 5, 120.0f}),
                         [](const auto& info) {
                           // Test names may not hold a minus sign, so it is spelled out: the third
                           // case becomes RiverbendOneWayTrafficMinus5At60.
                           const int amount = info.param.trafficAmount;
                           return info.param.map + (info.param.twoWay ? "TwoWay" : "OneWay") + "Traffic" +
                                  (amount < 0 ? "Minus" : "") + std::to_string(amount < 0 ? -amount : amount) + "At" +
                                  std::to_string(static_cast<int>(info.param.playerKmh));
                         });

}  // namespace
}  // namespace driving
