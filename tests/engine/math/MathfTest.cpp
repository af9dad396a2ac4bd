/*
 * Checks the scalar maths helpers against worked values: rounding and integer conversion,
 * interpolation, angle wrapping and damped motion. Exact comparisons are used where a result has
 * to land on one value, such as a saturated integer or a reached target, and tolerances where it
 * is computed. The damping tests are simulations: every call returns the next value and updates
 * the velocity passed to it, and both go into the following call. One parameterised loop runs the
 * same checks over several named starting situations.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

TEST(MathfTest, RoundingToIntRoundsHalvesToEven) {
  struct Case { float value; int expected; };
  // 0.49999997f is the largest float below 0.5. Adding 0.5 to it rounds up to 1.0, so rounding by
  // floor(x + 0.5) would give 1 instead of 0.
  for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                 {0.49999997f, 0}, {2.5000002f, 3}, {-2.7f, -3}, {7.0f, 7}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
  // spelled as one negated int literal.
  EXPECT_EQ(Mathf::RoundToInt(-1e20f), -2147483647 - 1);
  // NaN compares false with both integer limits, so clamping by comparisons alone does not settle
  // it; the expected result is 0.
  EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
}

TEST(MathfTest, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // -0.0f equals 0.0f in a comparison, but copying its sign bit would give -1.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, LerpClampsAndInverseLerpHandlesEqualEnds) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal ends make the usual (value - a) / (b - a) a 0 / 0; the result has to be 0, not NaN.
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfTest, AngleHelpersWrapNegativesAndGoTheShortWay) {
  struct Case { float a, b, expected; };
  // Differences wrap into (-180, 180]: 10 to 350 is 340, less 360 is -20. A half turn comes out as
  // +180 whichever way it is given, so 0 to -180 gives 180.
  for (Case c : {Case{10, 350, -20}, {350, 10, 20}, {-170, 170, -20}, {0, 180, 180}, {0, -180, 180},
                 {0, 540, 180}, {-720, 45, 45}}) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
  }
  // The result lies in [0, length): -370 needs two lengths of 360 added to reach 350, and 4 over
  // length 2 gives 0, not 2.
  for (Case c : {Case{-1, 360, 359}, {-370, 360, 350}, {725, 360, 5}, {-0.5f, 2, 1.5f}, {4, 2, 0}}) {
    EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-4f) << "Repeat(" << c.a << ", " << c.b << ")";
  }
  // The pattern repeats every two lengths: with length 3, 4 is on the way back at 6 - 4 = 2, and 7
  // has started again at 1.
  for (Case c : {Case{-1, 3, 1}, {-4, 3, 2}, {4, 3, 2}, {7, 3, 1}, {6, 3, 0}, {1.5f, 3, 1.5f}}) {
    EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-4f) << "PingPong(" << c.a << ", " << c.b << ")";
  }
  // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360; the result is not wrapped
  // back to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  // A step larger than the gap of 20 returns the target as it was passed, 10 rather than 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(MathfTest, MoveTowardsStopsOnTheTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(MathfTest, SmoothStepEasesBetweenTheEnds) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 2.0f), 4.0f);
  // 3t^2 - 2t^3 at t = 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f, 1e-6f);
}

TEST(MathfTest, ApproximatelyAllowsOnlyRoundingError) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct SmoothDampCase {
  const char* name;
  float start, target, velocity, smoothTime, maxSpeed;
};

class MathfSmoothDampTest : public ::testing::TestWithParam<SmoothDampCase> {};

TEST_P(MathfSmoothDampTest, ReachesTheTargetWithoutOvershoot) {
  const SmoothDampCase c = GetParam();
  const float dt = 1.0f / 60.0f;
  const float direction = c.target > c.start ? 1.0f : -1.0f;
  float value = c.start;
  float velocity = c.velocity;
  float previousDistance = std::fabs(c.target - c.start);
  for (int frame = 0; frame < 600; ++frame) {  // 10 s
    float previous = value;
    value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, dt);
    // Multiplying by the direction lets one check serve both ways: going down from 10 to -5, a
    // value of -4 gives 1 * -1 = -1, still short of the target.
    ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at frame " << frame;
    // With no speed limit the bound is infinite and the check passes; the small factor and offset
    // allow for rounding.
    ASSERT_LE(std::fabs(value - previous), c.maxSpeed * dt * 1.0001f + 1e-6f) << "too fast at frame " << frame;
    // Steady approach is asked only of cases that start at rest.
    if (c.velocity == 0.0f) {
      float distance = std::fabs(c.target - value);
      ASSERT_LE(distance, previousDistance) << "moved away at frame " << frame;
      previousDistance = distance;
    }
  }
  EXPECT_NEAR(value, c.target, 1e-3f);
  EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

// RushingIn starts at 500 units per second, which alone would cover 8.3 of the 10 units in one
// frame, so the overshoot guard has to act. NoSmoothTime passes 0, which must still give finite
// motion.
INSTANTIATE_TEST_SUITE_P(Cases, MathfSmoothDampTest,
                         ::testing::Values(SmoothDampCase{"Up", 0, 10, 0, 0.3f, Mathf::Infinity()},
                                           SmoothDampCase{"Down", 10, -5, 0, 1.0f, Mathf::Infinity()},
                                           SmoothDampCase{"SpeedLimited", 0, 10, 0, 0.5f, 4.0f},
                                           SmoothDampCase{"RushingIn", 0, 10, 500, 0.3f, Mathf::Infinity()},
                                           SmoothDampCase{"NoSmoothTime", 0, 1, 0, 0.0f, Mathf::Infinity()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathfTest, SmoothDampAtRestOnTheTargetStaysFinite) {
  float velocity = 0.0f;
  // With a zero time step and no distance left, a velocity worked out as distance over time would
  // be NaN.
  EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity(), 0.0f), 5.0f);
  EXPECT_EQ(velocity, 0.0f);  // not 0 / 0
}

TEST(MathfTest, SmoothDampAngleGoesTheShortWay) {
  float velocity = 0.0f;
  float angle = 350.0f;
  // 300 frames of 0.02 s make 6 s, thirty smooth times, ample for settling within the tolerance.
  for (int frame = 0; frame < 300; ++frame) angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1000.0f, 0.02f);
  EXPECT_NEAR(angle, 370.0f, 1e-3f);  // 350 -> 370 (== 10), not back through 180
}

}  // namespace
}  // namespace engine
