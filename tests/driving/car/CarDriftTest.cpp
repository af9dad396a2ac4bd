// The drift on an empty road, driven through the on-screen controls' values (which
// add to the input exactly): arming with the handbrake, the drifting frame's
// conditions, the points' formula, banking a second after the drift, carrying the
// points into a new drift, and losing them on a contact.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

class CarDriftTest : public ::testing::Test {
 protected:
  CarDriftTest() {
    ride.ClearRoad();
    EXPECT_TRUE(ride.Started());
    quests::QuestsContext::EventBus().AddListener<quests::DriftScoreEvent>(
        [this](const quests::DriftScoreEvent& e) { banked.push_back(e.DriftScore); });
  }
  ~CarDriftTest() override { Car::mobileGas = Car::mobileRight = Car::mobileBrake = 0.0f; }

  Car& car() { return *ride.car; }
  void Gas(float gas) { Car::mobileGas = gas; }
  void Steer(float turn) { Car::mobileRight = turn; }
  void Brake(float brake) { Car::mobileBrake = -brake; }
  void Handbrake() {
    Car::handbrake = true;
    ride.engine.Step();
    Car::handbrake = false;
  }
  bool ReachSpeed(float kmh) {
    return ride.engine.StepUntil([&] { return car().speed >= kmh; }, 60 * 30);
  }
  // Drives up to 80 km/h at 0.75 gas and arms the drift.
  void Arm() {
    Gas(0.75f);
    ASSERT_TRUE(ReachSpeed(80.0f));
    ASSERT_EQ(car().driftMode, 0);
    Handbrake();
    ASSERT_EQ(car().driftMode, 1);
  }

  CarTestRide ride{7, 0};
  std::vector<int> banked;
};

TEST_F(CarDriftTest, TheHandbrakeArmsOnlyFromFiftyKmhAndTheLabelShowsReadiness) {
  Gas(0.75f);
  ASSERT_TRUE(ReachSpeed(20.0f));
  Handbrake();
  EXPECT_EQ(car().driftMode, -1) << "too slow";
  EXPECT_EQ(car().handbrakeButtonImage->color(), engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
  ASSERT_TRUE(ReachSpeed(55.0f));
  ride.engine.Step();
  EXPECT_EQ(car().driftMode, 0);
  EXPECT_EQ(car().handbrakeButtonImage->color(), engine::Color(0.0f, 1.0f, 0.0f, 0.5f));
  Handbrake();
  EXPECT_EQ(car().driftMode, 1);
  EXPECT_EQ(car().handbrakeButtonImage->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
  // Armed without steering: after a second it gives up and is ready again.
  ride.engine.Step(30);
  EXPECT_EQ(car().driftMode, 1);
  ride.engine.Step(40);
  EXPECT_EQ(car().driftMode, 0);
}

TEST_F(CarDriftTest, DriftPointsGrowWithSpeedAndYawAndAreBankedASecondAfterTheDrift) {
  Arm();
  Steer(1.0f);
  // Each drifting frame adds dt x speed x |yaw| x clamp01((speed - 50) / 450) / 3.
  double expected = 0.0;
  bool first = true;
  float widest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    // The drift counts with the speed the gearbox measured the frame before.
    const float s = car().speed;
    ride.engine.Step();
    widest = std::max(widest, std::fabs(car().driftBodyRot));
    ASSERT_EQ(car().driftMode, 2) << "frame " << i;
    ASSERT_EQ(car().noDriftTimer, 0.0f);
    const double add = engine::Time::DeltaTime() * s * std::fabs(car().driftBodyRot) *
                       engine::Mathf::Clamp01((s - 50.0f) / 450.0f) / 3.0;
    expected = first ? 1.0 + add : expected + add;
    first = false;
  }
  EXPECT_NEAR(car().driftScoreFloat, expected, expected * 1e-3);
  EXPECT_GT(car().driftScore, 1);
  EXPECT_EQ(car().driftScore,
            engine::Mathf::RoundToInt(car().scoreMultiplier * car().driftScoreFloat * car().scoreBonusMultiplier));
  EXPECT_GT(widest, 1.0f) << "the body yaws";
  EXPECT_TRUE(car().smokeRL->IsEmitting());
  EXPECT_TRUE(car().driftSound->IsPlaying());

  // Straight again: the points wait a second, then join the score and the label flies off.
  Steer(0.0f);
  const int points = car().driftScore;
  const int before = car().score;
  ride.engine.Step(50);
  EXPECT_TRUE(banked.empty());
  EXPECT_EQ(car().txtDriftScoreText->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "pending";
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !banked.empty(); }, 30));
  EXPECT_EQ(banked, std::vector<int>{points});
  EXPECT_EQ(car().score, before + points);
  EXPECT_EQ(car().maxDriftScore, points);
  EXPECT_EQ(car().driftScore, -1);
  EXPECT_NEAR(car()._maxDriftDuration, 2.0f, 0.05f);
  EXPECT_EQ(car().txtDriftScoreText->color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f)) << "flying off";
  EXPECT_FALSE(car().smokeRL->IsEmitting());
}

TEST_F(CarDriftTest, ADriftingFrameNeedsGasABrakeAtMostHalfPressedHardSteeringAndFiftyKmh) {
  Arm();
  Steer(1.0f);
  ride.engine.Step(20);
  ASSERT_EQ(car().driftMode, 2);
  struct Case {
    const char* what;
    float gas, brake, turn;
    bool drifting;
  };
  const Case cases[] = {
      {"all held", 0.75f, 0.0f, 1.0f, true},
      {"brake at half rounds to 0", 0.75f, 0.5f, 1.0f, true},
      {"brake past half", 0.75f, 0.51f, 1.0f, false},
      {"steering at 0.3", 0.75f, 0.0f, 0.3f, false},
      {"steering past 0.3", 0.75f, 0.0f, 0.31f, true},
      {"no gas", 0.0f, 0.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh drift for each case: held full steering turns the car towards the
    // road's angle limit, where the yaw dies away and the drift ends by itself.
    Gas(0.75f);
    Brake(0.0f);
    Steer(0.0f);
    ASSERT_TRUE(ride.engine.StepUntil([&] { return car().driftMode == 0; }, 240));
    Handbrake();
    Steer(1.0f);
    ride.engine.Step(3);
    ASSERT_EQ(car().driftMode, 2);
    Gas(c.gas);
    Brake(c.brake);
    Steer(c.turn);
    ride.engine.Step();
    EXPECT_EQ(car().noDriftTimer == 0.0f, c.drifting);
  }
  // Below 50 km/h no frame drifts and the drift is out of reach.
  Gas(0.0f);
  Brake(1.0f);
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car().speed < 50.0f; }, 600));
  ride.engine.Step();
  EXPECT_EQ(car().driftMode, -1);
}

TEST_F(CarDriftTest, ANewDriftWithinASecondCarriesThePointsOnAfterASecondItStartsAfresh) {
  Arm();
  Steer(1.0f);
  ride.engine.Step(60);
  Steer(0.0f);
  const float firstLength = car()._lastDriftDuration;
  // The body straightens within the second; re-arming then keeps the points.
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car().driftMode == 0; }, 55));
  ASSERT_LT(car().noDriftTimer, 1.0f);
  const int carried = car().driftScore;
  Handbrake();
  Steer(1.0f);
  ride.engine.Step();
  EXPECT_GE(car().driftScore, carried) << "the same drift goes on";
  ride.engine.Step(60 * 3 - 1);
  Steer(0.0f);
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !banked.empty(); }, 120));
  EXPECT_EQ(banked.size(), 1u);
  EXPECT_GT(car()._maxDriftDuration, firstLength + 2.5f) << "one drift of both parts";

  // Right after the bank a new drift starts from nothing.
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car().driftMode == 0; }, 120));
  Handbrake();
  EXPECT_EQ(car().driftScore, 0);
  EXPECT_EQ(car().txtDriftScoreText->text(), "0");
}

TEST_F(CarDriftTest, TwoDriftsKeepTheLongerOneAndAContactLosesThePendingPoints) {
  auto driftFor = [&](int frames) {
    ASSERT_TRUE(ride.engine.StepUntil([&] { return car().driftMode == 0; }, 240));
    Handbrake();
    Steer(1.0f);
    ride.engine.Step(frames);
    Steer(0.0f);
    const std::size_t count = banked.size();
    ASSERT_TRUE(ride.engine.StepUntil([&] { return banked.size() > count; }, 180));
  };
  Arm();
  Car::handbrake = false;
  ride.engine.Step(70);  // the armed drift gives up
  driftFor(120);
  driftFor(180);
  EXPECT_NEAR(car()._maxDriftDuration, 3.0f, 0.05f);

  ASSERT_TRUE(ride.engine.StepUntil([&] { return car().driftMode == 0; }, 240));
  Handbrake();
  Steer(1.0f);
  ride.engine.Step(60);
  ASSERT_GT(car().driftScore, 0);
  const int score = car().score;
  // A contact that is no crash (a collider without a body) still ends the drift.
  engine::Collision touch;
  touch.collider = car().colExt.Get();
  car().OnCollisionEnter(touch);
  EXPECT_EQ(car().driftMode, -1);
  EXPECT_EQ(car().noDriftTimer, 10.0f);
  Steer(0.0f);
  const std::size_t count = banked.size();
  ride.engine.Step(120);
  EXPECT_EQ(banked.size(), count) << "never banked";
  EXPECT_EQ(car().score, score);
  EXPECT_EQ(car().txtDriftScoreText->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "idle";
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car().driftMode == 0; }, 60));
  Handbrake();
  EXPECT_EQ(car().driftScore, 0);
}

}  // namespace
}  // namespace driving::testing
