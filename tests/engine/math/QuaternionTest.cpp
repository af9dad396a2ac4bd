/*
 * Fixes the rotation conventions of the quaternion type and checks its conversions and
 * interpolation. Angles are in degrees in left-handed axes with y up, and a product applies its
 * right factor first. Most checks go through SameRotation, which compares what two quaternions do
 * to the axes, because q and -q stand for the same rotation and differ in every component.
 * Degenerate input such as zero vectors, opposite directions and gimbal lock is tested beside the
 * ordinary cases.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using testing_math::Near;
using testing_math::SameRotation;

// Difference of two angles in degrees, modulo 360.
float AngleGap(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

// These quarter turns settle the signs that the other tests rely on.
TEST(QuaternionTest, PositiveYawTurnsForwardToTheRight) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right()));
  // Positive pitch looks down, positive roll lifts the right side.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
  for (Vector3 e : {Vector3(30, 45, 60), Vector3(-80, 170, -20), Vector3(90, 10, 20), Vector3(400, -30, 5)}) {
    // Reading from the right: roll about forward, then pitch about right, then yaw about up, all
    // about fixed axes.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) * Quaternion::AngleAxis(e.x, Vector3::Right()) *
                          Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e.x << ", " << e.y << ", " << e.z;
  }
}

// With neither flag set, only the range, the rebuilt rotation and the stability of the angles are
// checked.
struct EulerCase {
  Vector3 angles;
  bool unique;       // the angles come back as given (modulo 360)
  Vector3 expected;  // else, when checked, these
  bool checkExpected;
};

TEST(QuaternionTest, EulerAnglesRoundTripToTheSameRotation) {
  // A pitch beyond 90 folds back: 100 becomes 80 with yaw and roll turned by 180. At pitch 90 only
  // yaw minus roll matters, so (90, 30, 40) gives 30 - 40 = -10, read as 350. At pitch -90 it is
  // yaw plus roll: (-90, 10, 20) gives 30.
  const EulerCase cases[] = {
      {{0, 0, 0}, true, {}, false},
      {{30, 45, 60}, true, {}, false},
      {{-30, 10, 20}, true, {}, false},
      {{89.9f, 20, 30}, true, {}, false},
      {{-89.9f, 200, 300}, true, {}, false},
      {{45, -45, -170}, true, {}, false},
      {{359.9f, 0.1f, 359.9f}, true, {}, false},
      {{720, -400, 1000}, true, {}, false},
      {{100, 0, 0}, false, {80, 180, 180}, true},
      {{180, 0, 0}, false, {0, 180, 180}, true},
      {{0, 180, 0}, true, {}, false},
      {{0, 0, 180}, true, {}, false},
      // Gimbal lock: the roll folds into the yaw.
      {{90, 30, 0}, true, {}, false},
      {{90, 30, 40}, false, {90, 350, 0}, true},
      {{-90, 10, 20}, false, {270, 30, 0}, true},
      {{270, 350, 10}, false, {270, 0, 0}, true},
      {{90.0001f, 0, 0}, false, {}, false},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler(" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ")");
    Quaternion q = Quaternion::Euler(c.angles);
    Vector3 e = q.EulerAngles();
    for (float angle : {e.x, e.y, e.z}) {
      EXPECT_GE(angle, 0.0f);
      // 360 itself is excluded. A tiny negative angle is the trap: -1e-6f + 360 rounds to exactly
      // 360 in a float.
      EXPECT_LT(angle, 360.0f);
    }
    // Pitch stays within 90 degrees of level, which in the range 0 to 360 means the first or the
    // last quarter. The limits are exact, so no rounding past 90 is allowed.
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
    Vector3 expected = c.unique ? c.angles : c.expected;
    if (c.unique || c.checkExpected) {
      // Gaps are taken modulo 360, so 720 matches 0. Yaw and roll get a wider tolerance than pitch
      // because near 90 degrees of pitch they trade off against each other and each is less well
      // determined.
      EXPECT_LT(AngleGap(e.x, expected.x), 1e-3f) << e.x;
      EXPECT_LT(AngleGap(e.y, expected.y), 1e-2f) << e.y;
      EXPECT_LT(AngleGap(e.z, expected.z), 1e-2f) << e.z;
    }
    // Stable: reading back the rebuilt rotation gives the same angles.
    Vector3 again = Quaternion::Euler(e).EulerAngles();
    EXPECT_LT(AngleGap(again.x, e.x), 1e-3f);
    EXPECT_LT(AngleGap(again.y, e.y), 1e-2f);
    EXPECT_LT(AngleGap(again.z, e.z), 1e-2f);
  }
}

TEST(QuaternionTest, EulerAnglesOfArbitraryRotationsRebuildThem) {
  // Rotations not made from Euler angles, including the negated form.
  for (Quaternion q : {Quaternion::AngleAxis(73, Vector3(1, 2, 3)), Quaternion::AngleAxis(-150, Vector3(-2, 0.5f, 1)),
                       Quaternion::LookRotation(Vector3(0, -1, 0.0001f)), Quaternion(-0.5f, -0.5f, -0.5f, -0.5f)}) {
    // The last quaternion is the negated form of (0.5, 0.5, 0.5, 0.5), a 120 degree turn about (1,
    // 1, 1). The LookRotation case faces almost straight down, right beside gimbal lock.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q));
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpright) {
  Vector3 forward = Vector3(1, -0.5f, 2).Normalized();
  Quaternion q = Quaternion::LookRotation(forward);
  EXPECT_TRUE(Near(q * Vector3::Forward(), forward));
  // The right axis must stay level even though forward dips.
  EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-6f);  // no bank
  EXPECT_GT((q * Vector3::Up()).y, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
  // Looking forward with up pointing right is a roll of -90, as a positive roll would carry up to
  // the left.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()), Quaternion::Euler(0, 0, -90)));
}

TEST(QuaternionTest, LookRotationWithoutAUsableDirection) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
  // 1e-7 is too short to give a usable direction and must be treated like zero.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, 1e-7f, 0)), Quaternion::Identity()));
  for (Vector3 forward : {Vector3::Up(), Vector3::Down() * 3.0f}) {
    // Forward and up then have a zero cross product, so the right axis has to come from elsewhere.
    // The turn about forward is left open; only the direction is checked.
    Quaternion q = Quaternion::LookRotation(forward);  // parallel to up
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_TRUE(Near(q * Vector3::Forward(), forward.Normalized()));
  }
}

TEST(QuaternionTest, FromToRotationIncludingOppositeDirections) {
  struct Case { Vector3 from, to; };
  // Inputs need not have unit length. For opposite directions the cross product is zero and gives
  // no axis, and for nearly equal ones it is tiny, so both could yield NaN or a wrong turn.
  for (Case c : {Case{Vector3::Forward(), Vector3(1, 1, 0)}, {Vector3(0, 0, 2), Vector3(0, 0, -1)},
                 {Vector3::Up(), Vector3::Down()}, {Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)}}) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
  }
  // Turning a car round is a yaw, not a roll onto its roof.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
  // A zero vector has no direction to turn from, so nothing is rotated.
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity()));
}

TEST(QuaternionTest, SlerpTakesTheShortPathAndClamps) {
  Quaternion a = Quaternion::Euler(0, 10, 0);
  Quaternion b = Quaternion::Euler(0, 350, 0);
  // The same rotation as b, but its dot product with a has the other sign. Without flipping one
  // end, the blend would run the long way, through 180 degrees.
  Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
  for (Quaternion target : {b, negatedB}) {
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, target, 0.5f), Quaternion::Identity()));
    // At the halfway point Lerp and Slerp agree by symmetry, so both can be held to the same
    // answer.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, target, 0.5f), Quaternion::Identity()));
  }
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // The step from 10 to 350 is -20, so a factor of 2 gives 10 - 40 = -30, the same as 330.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 330, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.25f),
                           Quaternion::Euler(0, 30, 0)));
  // With equal ends the sine of the angle between them is 0, and the usual slerp formula divides
  // by it.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.3f), a));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
  Quaternion from = Quaternion::Identity();
  Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)));
  // A limit beyond the 90 degrees to go must stop on the target, not turn past it.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500.0f), to));
  EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
  // Exact zero is asked for: acos just below 1 rises steeply, so a rounding error in the dot
  // product would show up as a visible angle.
  EXPECT_EQ(Quaternion::Angle(to, to), 0.0f);
}

TEST(QuaternionTest, InverseUndoesAndAngleAxisRoundTrips) {
  Quaternion q = Quaternion::Euler(20, -70, 35);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f));

  float angle = 0.0f;
  Vector3 axis;
  // The axis is given with length 2 and comes back with length 1. The angle stays 250 rather than
  // becoming 110 about the opposite axis.
  Quaternion::AngleAxis(250.0f, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 250.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3::Back()));
  // A rotation by nothing has no axis of its own, so Right is returned. Both outputs still hold
  // the previous result, which shows that they are overwritten.
  Quaternion::Identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::Right()));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity()));
}

TEST(QuaternionTest, NormalizeAndApproximateEquality) {
  EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity()));
  // Scaled to unit length this is (0, 0.7071, 0, 0.7071), the sine and cosine of 45 degrees: a yaw
  // of 90.
  Quaternion q(0, 2, 0, 2);
  q.Normalize();
  EXPECT_TRUE(q == Quaternion::Euler(0, 90, 0));
  // One degree apart, the dot product is still about 0.99996, and the two must count as different.
  EXPECT_TRUE(Quaternion::Euler(0, 90, 0) != Quaternion::Euler(0, 91, 0));
}

}  // namespace
}  // namespace engine
