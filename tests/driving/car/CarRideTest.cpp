/*
 * Steps simulated rides frame by frame and checks how the player car counts down, accelerates,
 * shifts, follows the road and repeats itself. Record turns a ride into a list of Samples, so
 * those checks read a finished trace instead of a live car. The FullGasRide tests share one such
 * trace, recorded once for the suite and kept in static members that they read without changing,
 * so their order does not matter. The CarRide tests build their own rides, because they look at
 * parts, paint, pedals or seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "driving/car/EngineSound.h"
#include "driving/car/Flare.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "garage/tuning/CarTuningLoader.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

// One frame of a ride as the tests look at it.
struct Sample {
  double realtime = 0.0;
  // The countdown's text, empty once the count is over.
  std::string counter;
  // In km/h; the distance check divides it by 3.6.
  float speed = 0.0f;
  // Counted from 0, so it can index a table of gears directly.
  int gear = 0;
  float distance = 0.0f;     // along the road path
  float pathHeight = 0.0f;   // the road's height there
  engine::Vector3 position;
};

// Steps first and samples afterwards, so the first entry shows the state after one frame. The ride
// continues from wherever the caller left it.
std::vector<Sample> Record(CarTestRide& ride, int frames) {
  std::vector<Sample> trace;
  for (int i = 0; i < frames; ++i) {
    ride.engine.Step();
    const Car& car = *ride.car;
    Sample s;
    s.realtime = engine::Time::RealtimeSinceStartup();
    s.counter = ride.Counter();
    s.speed = car.speed;
    s.gear = car.gear;
    s.distance = car.closestDistance.x;
    // Looked up at the sampled distance, so the height belongs to the same spot as the car's
    // position.
    s.pathHeight = ride.Path().GetPositionAtDistance(s.distance).y;
    s.position = car.transform()->Position();
    trace.push_back(s);
  }
  return trace;
}

// A minute at the wheel of the default car on an empty road.
class FullGasRide : public ::testing::Test {
 protected:
  // Runs once for all tests of the fixture, since 3600 frames are costly. The ride ends with this
  // function, so whatever the tests need is copied into the static members. Recording starts
  // before the countdown, which is therefore part of the trace.
  static void SetUpTestSuite() {
    CarTestRide ride(7, 0);
    ride.ClearRoad();
    ride.Drive();
    trace = Record(ride, 60 * 60);
    topSpeed = ride.car->TopSpeed();
    tunedTopSpeed = CarTestRide::SessionStats().maxSpeed;
    loopLength = ride.Path().length;
  }
  static void TearDownTestSuite() { trace.clear(); }

  static std::vector<Sample> trace;
  static float topSpeed;
  static float tunedTopSpeed;
  static float loopLength;
};

std::vector<Sample> FullGasRide::trace;
float FullGasRide::topSpeed = 0.0f;
float FullGasRide::tunedTopSpeed = 0.0f;
float FullGasRide::loopLength = 0.0f;

TEST_F(FullGasRide, CountsDownThreeTwoOneAtHalfASecondOfRealTimeEach) {
  std::vector<std::string> shown;
  std::vector<double> since;
  for (const Sample& s : trace) {
    // Keeps the first frame of each run of equal texts: "3", "3", "2" gives two entries, each with
    // the time it appeared.
    if (shown.empty() || s.counter != shown.back()) {
      shown.push_back(s.counter);
      since.push_back(s.realtime);
    }
  }
  ASSERT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""}));
  const double frame = 1.0 / 60.0;
  // Three gaps are measured, the last from "1" to the empty text, so the whole count takes 1.5 s.
  // A text can change only on a frame, hence one frame of tolerance.
  for (std::size_t i = 1; i < since.size(); ++i) EXPECT_NEAR(since[i] - since[i - 1], 0.5, frame + 1e-6) << shown[i];
  // The car stands until the count is over.
  for (const Sample& s : trace) {
    if (!s.counter.empty()) {
      EXPECT_EQ(s.speed, 0.0f);
    }
  }
}

TEST_F(FullGasRide, RisesToTheTunedTopSpeedAndNeverPassesIt) {
  ASSERT_EQ(topSpeed, tunedTopSpeed);  // the session's stats replace the last gear's top
  float highest = 0.0f;
  for (const Sample& s : trace) {
    EXPECT_LE(s.speed, topSpeed + 1e-3f);
    highest = std::max(highest, s.speed);
  }
  // Without this a car that barely moves would pass the limit above.
  EXPECT_GT(highest, topSpeed * 0.98f);
}

TEST_F(FullGasRide, ShiftsUpAtTheTopSpeedOfEachGearPlusOne) {
  // The default gearbox's gears end at 56, 96, 138 and 172 km/h.
  const float upShifts[] = {57.0f, 97.0f, 139.0f, 173.0f};
  bool seen[4] = {};
  for (std::size_t i = 1; i < trace.size(); ++i) {
    const int from = trace[i - 1].gear;
    // Skips frames that keep the gear or shift any other way than one up.
    if (trace[i].gear != from + 1) continue;
    // Four upshifts have a threshold; a fifth would read past the end of both arrays.
    ASSERT_LT(from, 4);
    seen[from] = true;
    // One frame of acceleration at most above the threshold.
    EXPECT_GE(trace[i].speed, upShifts[from]);
    EXPECT_LT(trace[i].speed, upShifts[from] + 1.0f) << "gear " << from;
  }
  // The loop above checks nothing if no shift happens, so each of the four must have been seen.
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(FullGasRide, DrivesAlongThePathAsFarAsItsSpeedTakesIt) {
  double driven = 0.0;
  double along = 0.0;
  for (std::size_t i = 1; i < trace.size(); ++i) {
    // Speed times the frame's time: at 36 km/h, 10 m/s, a frame of 1/60 s adds 0.167 m.
    driven += trace[i].speed / 3.6 * (trace[i].realtime - trace[i - 1].realtime);
    float step = trace[i].distance - trace[i - 1].distance;
    // On a loop of 1000 a move from 998 to 3 reads as -995; adding the length gives the true 5.
    // Half the loop is far more than a frame can cover, so a small step backwards is left alone.
    if (step < -loopLength / 2) step += loopLength;  // over the seam of the loop
    along += step;
  }
  // Makes sure the ratio below is taken over a long drive and does not divide by something near
  // zero.
  EXPECT_GT(driven, 2000.0);
  // Lanes off the centre line are a little longer or shorter in the bends.
  EXPECT_NEAR(along / driven, 1.0, 0.03);
}

TEST_F(FullGasRide, KeepsTheBodyOnTheRoadsHeight) {
  float lowest = trace.front().position.y, highest = lowest;
  for (const Sample& s : trace) {
    EXPECT_NEAR(s.position.y, s.pathHeight, 1e-3f);
    lowest = std::min(lowest, s.position.y);
    highest = std::max(highest, s.position.y);
  }
  EXPECT_GT(highest - lowest, 2.0f);  // the road has hills
}

TEST(CarRide, FindsItsPartsInItsOwnHierarchyNotInTheTrafficCars) {
  // The traffic cars, created before the player car, carry parts of the same names.
  CarTestRide ride(7, 0);
  // Without traffic cars there would be no parts of the same names to confuse, and the test would
  // prove nothing.
  ASSERT_GT(ride.traffic->trafficCars.size(), 0u);
  const Car& car = *ride.car;
  const engine::Transform* root = car.transform();
  for (const auto* part : {&car.FL, &car.FR, &car.RL, &car.RR, &car.rAxle, &car.SW, &car.body, &car.intCam, &car.extCam}) {
    ASSERT_TRUE(*part);
    EXPECT_TRUE((*part)->IsChildOf(root)) << (*part)->Name();
  }
  for (const auto* go : {&car.extBody, &car.interior, &car.exterior}) {
    ASSERT_TRUE(*go);
    EXPECT_TRUE((*go)->transform()->IsChildOf(root)) << (*go)->Name();
  }
  ASSERT_TRUE(car.colExt && car.headL && car.brakeR && car.extEngineSound);
  EXPECT_TRUE(car.colExt->transform()->IsChildOf(root));
  EXPECT_TRUE(car.headL->transform()->IsChildOf(root));
  EXPECT_TRUE(car.brakeR->transform()->IsChildOf(root));
  EXPECT_TRUE(car.extEngineSound->transform()->IsChildOf(root));
}

TEST(CarRide, WearsThePaintOfItsTuningRecord) {
  CarTestRide ride(7, 0);
  ASSERT_TRUE(ride.car && ride.car->carPaint && ride.car->wheelPaint);
  auto* loader = garage::CarTuningLoader::Instance();
  ASSERT_NE(loader, nullptr);
  CarTuningSaveData record;
  // Filled from the car's own record first, so that saving changes two colours and leaves the rest
  // as it was.
  loader->LoadTuning(*ride.car->config(), record);
  record.SetPaintColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  record.SetWheelPaintColor(engine::Color(1.0f, 0.8f, 0.0f, 1.0f));
  loader->SaveTuning(record);
  ride.engine.Step(2);  // the car has not started yet: it reads the record when it does
  EXPECT_EQ(ride.car->carPaint->MainColor(), record.paintColor());
  EXPECT_EQ(ride.car->wheelPaint->MainColor(), record.wheelPaintColor());
}

TEST(CarRide, GasWithTheBrakeHeldAtAStandstillRevsTheEngineInPlace) {
  CarTestRide ride(7, 0);
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !ride.car->firstStart; }, 300));
  // Both pedals are set between two steps, so no frame sees the gas without the brake.
  engine::ScriptedInput::SetAxis(ride.car->InputBrake, 1.0f);  // the pedal's travel
  engine::ScriptedInput::SetAxis(ride.car->InputGas, 1.0f);
  ride.engine.Step(60);
  // A reference to the live car: the checks after the brake is released read its new state.
  const Car& car = *ride.car;
  EXPECT_EQ(car.speed, 0.0f);
  EXPECT_TRUE(car.neutral);
  // The rpm climbs towards the top of first gear.
  EXPECT_GT(car.rpm, car.gearboxL[0] + 0.8f * (car.gearboxH[0] - car.gearboxL[0]));
  engine::ScriptedInput::SetAxis(ride.car->InputBrake, 0.0f);
  ride.engine.Step(10);
  EXPECT_FALSE(car.neutral);
  EXPECT_GT(car.speed, 0.0f);
}

TEST(CarRide, TheSameSeedDrivesTheSameRide) {
  auto ride = [](std::uint32_t seed) {
    // Keeps the default traffic, unlike the empty roads above, so the comparison also covers what
    // the seed decides about other cars.
    CarTestRide r(seed);
    r.Drive();
    return Record(r, 20 * 60);
  };
  const auto a = ride(11);
  const auto b = ride(11);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Compared exactly, without tolerance: the same seed must repeat the same arithmetic, and a
    // tiny difference would grow over 20 s.
    ASSERT_EQ(a[i].position.x, b[i].position.x) << "frame " << i;
    ASSERT_EQ(a[i].position.z, b[i].position.z) << "frame " << i;
    ASSERT_EQ(a[i].speed, b[i].speed) << "frame " << i;
  }
  const auto c = ride(12);
  // Shows that the seed matters; otherwise equal rides would say nothing about it.
  EXPECT_NE(a.back().distance, c.back().distance);
}

}  // namespace
}  // namespace driving::testing
