/*
 * Checks the two, three and four component vectors: length, equality, angles, projection, movement
 * and conversion. Equality between vectors is approximate, so tests that use EXPECT_EQ on whole
 * vectors allow small differences, while those on single components are exact. Zero vectors recur
 * throughout because normalising, measuring angles and projecting would otherwise divide by a zero
 * length.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using testing_math::Near;

TEST(VectorTest, NormalizingATinyVectorGivesZero) {
  struct Case { float length; bool zero; };
  // The lengths 9e-6 and 2e-5 lie on either side of the limit below which a vector counts as zero.
  for (Case c : {Case{0.0f, true}, {9e-6f, true}, {2e-5f, false}, {1e3f, false}}) {
    // (3, 4, 12) has length 13, (3, 4) has 5 and (2, 4, 5, 6) has 9, so dividing by these gives
    // each vector the wanted length.
    Vector3 v3 = Vector3(3, 4, 12) * (c.length / 13.0f);
    Vector2 v2 = Vector2(3, 4) * (c.length / 5.0f);
    Vector4 v4 = Vector4(2, 4, 5, 6) * (c.length / 9.0f);
    EXPECT_NEAR(v3.Normalized().Magnitude(), c.zero ? 0.0f : 1.0f, 1e-5f) << c.length;
    EXPECT_NEAR(v2.Normalized().Magnitude(), c.zero ? 0.0f : 1.0f, 1e-5f) << c.length;
    EXPECT_NEAR(v4.Normalized().Magnitude(), c.zero ? 0.0f : 1.0f, 1e-5f) << c.length;
    v3.Normalize();
    // Normalize changes the vector in place and must draw the zero limit at the same point as
    // Normalized.
    EXPECT_EQ(v3 == Vector3::Zero(), c.zero) << c.length;
  }
}

TEST(VectorTest, EqualityIsApproximate) {
  // A difference of 9e-6 still counts as equal and one of 2e-5 does not, so the limit lies between
  // them.
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));
  EXPECT_EQ(Vector2(1, 2), Vector2(1.000009f, 2));
  EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.00002f));
}

TEST(VectorTest, SignedAngleIsPositiveForRightTurns) {
  const Vector3 up = Vector3::Up();
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), up), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3(1, 0, 1), up), 45.0f, 1e-4f);
  // The sign depends on the side the axis is seen from, so turning the axis over negates the
  // angle.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3(1, 0, 1), -up), -45.0f, 1e-4f);
  // Flat vectors (y up the screen): counter-clockwise is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
}

TEST(VectorTest, AngleOfZeroVectorsIsZeroAndParallelVectorsAreExact) {
  // The usual formula divides by the product of the lengths, which is 0 here.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Forward()), 0.0f);
  EXPECT_EQ(Vector2::Angle(Vector2::Right(), Vector2::Zero()), 0.0f);
  EXPECT_NEAR(Vector3::Angle(Vector3(0, 0, 5), Vector3(0, 0, -0.1f)), 180.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 1), Vector3(2, 2, 2)), 0.0f, 1e-2f);  // no NaN from acos(1 + e)
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
  // The order of the operands matters: swapping them would give the opposite direction.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
}

TEST(VectorTest, MoveTowardsAndClampMagnitudeLimitTheLength) {
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), Vector3(0, 0, 10), 4.0f), Vector3(0, 0, 4)));
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3(0, 0, 9), Vector3(0, 0, 10), 4.0f), Vector3(0, 0, 10)));
  // With no distance to cover, scaling the step by its length would be 0 / 0.
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::One(), Vector3::One(), 0.0f), Vector3::One()));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5.0f), Vector3(0, 3, 4)));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 3, 4), 50.0f), Vector3(0, 3, 4)));
  // The distance is 5, so a step of 2.5 goes halfway.
  Vector2 moved = Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.5f);
  EXPECT_NEAR(moved.x, 1.5f, 1e-6f);
  EXPECT_NEAR(moved.y, 2.0f, 1e-6f);
}

TEST(VectorTest, ProjectionAndReflection) {
  const Vector3 v(3, 4, 5);
  // The axis need not have unit length: the dot product 8 over the squared length 4 is 2, times
  // (0, 2, 0) gives (0, 4, 0).
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0)));
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Zero()), Vector3::Zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5)));
  // A zero normal describes no plane, so nothing is removed from the vector.
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Zero()), v));
  EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0)));
}

TEST(VectorTest, LerpClampsTheFactor) {
  EXPECT_TRUE(Near(Vector3::Lerp(Vector3::Zero(), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6)));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::Zero(), Vector3(2, 4, 6), 1.5f), Vector3(3, 6, 9)));
  // A negative factor is clamped to 0 and gives the start.
  EXPECT_TRUE(Vector4::Lerp(Vector4::Zero(), Vector4::One(), -1.0f) == Vector4::Zero());
}

TEST(VectorTest, ConversionsAndIndexing) {
  Vector3 v(Vector2(1, 2));
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f).w, 1.0f);
  // Indexing gives access to the component itself, so it can be assigned through.
  v[2] = 7.0f;
  EXPECT_EQ(v.z, 7.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  // A negative index has to be refused as well as one past the end.
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
}

TEST(VectorTest, SmoothDampReachesTheTargetWithoutOvershoot) {
  const Vector3 start(0, 0, 0), target(10, -5, 2);
  const Vector3 path = target - start;
  Vector3 position = start;
  // 40 units per second along +y while the target lies towards -y, so the path first curves away
  // from the straight line.
  Vector3 velocity(0, 40, 0);  // starts off sideways
  for (int frame = 0; frame < 300; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.4f, 30.0f, 1.0f / 60.0f);
    // The dot product turns positive once the position crosses the plane through the target at
    // right angles to the straight path. Sideways drift is allowed; passing the target is not.
    ASSERT_LE(Vector3::Dot(position - target, path), 1e-4f) << "passed the target at frame " << frame;
  }
  // 300 frames are 5 s, more than twelve smooth times.
  EXPECT_TRUE(Near(position, target, 1e-3f));
}

}  // namespace
}  // namespace engine
