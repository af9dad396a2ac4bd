#include "driving/roads/VertexPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "driving/roads/BezierPath.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "tests/engine/math/MathExpect.h"

namespace driving {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing_math::Near;

// A path of straight edges through the corners (closed: back to the first corner).
BezierPath Polygon(const std::vector<Vector3>& corners, bool closed) {
  std::vector<Vector3> points;
  const std::size_t edges = closed ? corners.size() : corners.size() - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    const Vector3 a = corners[i];
    const Vector3 b = corners[(i + 1) % corners.size()];
    points.insert(points.end(), {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f)});
  }
  if (!closed) points.push_back(corners.back());
  return BezierPath(std::move(points), closed);
}

// A closed 200 x 300 rectangle of length 1000, driven clockwise seen from above:
// A (0,0,0) -> B (0,0,300) -> C (200,0,300) -> D (200,0,0) -> A. Its vertices are
// the corners, the last one back on A: distances 0, 300, 500, 800, 1000.
BezierPath Rectangle() { return Polygon({{0, 0, 0}, {0, 0, 300}, {200, 0, 300}, {200, 0, 0}}, true); }

// A left bend: a quarter circle of radius 100 from the origin heading +z to
// (-100, 0, 100) heading -x, around the centre (-100, 0, 0).
BezierPath LeftBend() {
  const float r = 100.0f;
  const float k = 0.5523f * r;
  return BezierPath({{0, 0, 0}, {0, 0, k}, {-r + k, 0, r}, {-r, 0, r}}, false);
}

float Flat(const Vector3& v) { return std::hypot(v.x, v.z); }

// Nearest-point answers: (distance, vertex index).
::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance) {
  return engine::testing_math::Near(Vector3(actual), Vector3(expected), tolerance);
}

TEST(VertexPathTest, SamplesARectangleAtItsCorners) {
  VertexPath path(Rectangle(), nullptr);
  ASSERT_EQ(path.NumPoints(), 5);
  EXPECT_EQ(path.cumulativeLengthAtEachVertex, (std::vector<float>{0, 300, 500, 800, 1000}));
  EXPECT_FLOAT_EQ(path.length, 1000.0f);
  EXPECT_TRUE(Near(path.GetPositionAtIndex(-1), path.GetPositionAtIndex(4)));
  EXPECT_TRUE(Near(path.GetPositionAtIndex(4), {0, 0, 0}));
  EXPECT_TRUE(Near(path.bounds.center, {100, 0, 150}));
  EXPECT_TRUE(Near(path.bounds.Size(), {200, 0, 300}));
  // The last vertex lies on the first, so the direction from it is zero.
  EXPECT_TRUE(Near(path.GetDirectionAtIndex(-1), Vector3::Zero()));
  EXPECT_TRUE(Near(path.GetDirectionAtIndex(1), {1, 0, 0}));
}

TEST(VertexPathTest, PathScaleZeroSamplesLikeOneAndOtherScalesScale) {
  BezierPath bezier = Rectangle();
  bezier.SetPathScale(0.0f);
  EXPECT_FLOAT_EQ(VertexPath(bezier, nullptr).length, 1000.0f);
  bezier.SetPathScale(2.0f);
  VertexPath doubled(bezier, nullptr);
  EXPECT_FLOAT_EQ(doubled.length, 2000.0f);
  EXPECT_TRUE(Near(doubled.GetPositionAtDistance(300.0f), {0, 0, 300}));
}

TEST(VertexPathTest, PositionsByDistanceLoopReverseOrStopAtTheEnds) {
  VertexPath path(Rectangle(), nullptr);
  struct Case {
    float dst;
    EndOfPathInstruction instruction;
    Vector3 expected;
  };
  const Case cases[] = {
      {1000, EndOfPathInstruction::Loop, {0, 0, 0}},      // the length is vertex 0
      {-5, EndOfPathInstruction::Loop, {5, 0, 0}},        // 5 before the end
      {1005, EndOfPathInstruction::Loop, {0, 0, 5}},      // 5 past the seam
      {-2005, EndOfPathInstruction::Loop, {5, 0, 0}},     // several loops back
      {-5, EndOfPathInstruction::Stop, {0, 0, 0}},        // clamped to the start
      {1005, EndOfPathInstruction::Stop, {0, 0, 0}},      // clamped to the end (on the start)
      {1005, EndOfPathInstruction::Reverse, {5, 0, 0}},   // bounced back from the end
      {350, EndOfPathInstruction::Loop, {50, 0, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.dst << ", instruction " << static_cast<int>(c.instruction));
    EXPECT_TRUE(Near(path.GetPositionAtDistance(c.dst, c.instruction), c.expected, 1e-3f));
  }
  // Lane positions always loop, whatever the distance.
  EXPECT_TRUE(Near(path.GetLinePositionAtDistance(-5.0f, 0.0f), {5, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(path.GetLinePositionAtDistance(1005.0f, 0.0f), {0, 0, 5}, 1e-3f));
  EXPECT_TRUE(Near(path.GetLinePositionAtDistance(-3005.0f, 0.0f), {5, 0, 0}, 1e-3f));
}

TEST(VertexPathTest, BracketsTimesBetweenVertices) {
  VertexPath path(Rectangle(), nullptr);
  EXPECT_EQ(path.GetNextIndexAtDistance(150.0f), 1);
  EXPECT_EQ(path.GetNextIndexAtDistance(999.0f), 4);
  EXPECT_EQ(path.GetClosestIndexAtDistance(150.0f), 0);  // exactly half way: the earlier vertex
  EXPECT_EQ(path.GetClosestIndexAtDistance(151.0f), 1);
  EXPECT_TRUE(Near(path.GetDirectionAtDistance(100.0f), {0, 0, 1}));

  // At time 0 both bracketing vertices are vertex 0: a share of 0, not a division by zero.
  const TimeOnPathData start = path.CalculatePercentOnPathData(0.0f, EndOfPathInstruction::Loop);
  EXPECT_EQ(start.previousIndex, 0);
  EXPECT_EQ(start.nextIndex, 0);
  EXPECT_EQ(start.percentBetweenIndices, 0.0f);
  EXPECT_TRUE(Near(path.GetPositionAtDistance(0.0f), {0, 0, 0}));
}

TEST(VertexPathTest, DistancesCompareTheShortWayRoundTheLoop) {
  VertexPath path(Rectangle(), nullptr);  // length 1000
  EXPECT_FALSE(path.IsDistanceBigger(10, 10));
  EXPECT_TRUE(path.IsDistanceBigger(10, 990));  // just past the seam is ahead
  EXPECT_FALSE(path.IsDistanceBigger(990, 10));
  EXPECT_TRUE(path.IsDistanceBigger(300, 100));
  EXPECT_TRUE(path.IsDistanceBigger(1010, 995));  // beyond one loop
  EXPECT_TRUE(path.IsDistanceBigger(5, -10));

  EXPECT_FLOAT_EQ(path.DistanceBetweenDistances(10, 990, true), 20.0f);
  EXPECT_FLOAT_EQ(path.DistanceBetweenDistances(990, 10, true), -20.0f);
  EXPECT_FLOAT_EQ(path.DistanceBetweenDistances(990, 10, false), 20.0f);
  EXPECT_FLOAT_EQ(path.DistanceBetweenDistances(100, 300, true), -200.0f);

  struct Range {
    float mine, other;
    bool inRange;
  };
  const Range ranges[] = {
      {700, 5, true},   {694, 5, false},  // 305 and 311 behind across the seam
      {14, 5, true},    {16, 5, false},   // 9 and 11 ahead
      {500, 600, true}, {601, 600, true}, {289, 600, false},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(testing::Message() << r.mine << " against " << r.other);
    EXPECT_EQ(path.IsInOtherTrafficRange(r.mine, r.other), r.inRange);
  }
}

TEST(VertexPathTest, LanesLieRightOfTravelOnAStraight) {
  // A straight climbing along +z: the normals stay horizontal.
  BezierPath climb = Polygon({{0, 0, 0}, {0, 10, 100}}, false);
  VertexPath forward(climb, nullptr);
  const Vector3 centre = forward.GetPositionAtDistance(forward.length / 2.0f);
  EXPECT_TRUE(Near(forward.GetLinePositionAtDistance(forward.length / 2.0f, 3.0f), centre + Vector3(3, 0, 0), 1e-3f));
  EXPECT_TRUE(Near(forward.GetLinePositionAtDistance(forward.length / 2.0f, -3.0f), centre - Vector3(3, 0, 0), 1e-3f));
  EXPECT_TRUE(Near(forward.GetLinePositionAtIndex(0, 3.0f), {3, 0, 0}));
  EXPECT_TRUE(Near(forward.GetLinePositionAtIndex(-1, -3.0f), {-3, 10, 100}));

  // Flipped, the road runs back from the far end along -z: its right-hand side is -x.
  climb.SetFlipDirection(true);
  VertexPath back(climb, nullptr);
  EXPECT_FLOAT_EQ(back.length, forward.length);
  EXPECT_TRUE(Near(back.GetPositionAtIndex(0), {0, 10, 100}));
  EXPECT_TRUE(Near(back.GetLinePositionAtDistance(back.length / 2.0f, 3.0f), centre - Vector3(3, 0, 0), 1e-3f));
}

TEST(VertexPathTest, LanesLieRightOfTravelOnALeftBend) {
  VertexPath path(LeftBend(), nullptr);
  const Vector3 centre(-100, 0, 0);
  for (float share : {0.1f, 0.5f, 0.9f}) {
    const float dst = path.length * share;
    SCOPED_TRACE(testing::Message() << "at " << dst);
    // Right of travel is the outside of a left bend.
    const float onCentreLine = Flat(path.GetPositionAtDistance(dst) - centre);
    EXPECT_NEAR(Flat(path.GetLinePositionAtDistance(dst, 3.0f) - centre), onCentreLine + 3.0f, 0.05f);
    EXPECT_NEAR(Flat(path.GetLinePositionAtDistance(dst, -3.0f) - centre), onCentreLine - 3.0f, 0.05f);
    EXPECT_NEAR(path.GetLinePositionAtDistance(dst, 3.0f).y, 0.0f, 1e-4f);
  }
  for (int i = 0; i < path.NumPoints(); ++i) {
    const Vector3 normal = path.localNormals[i];
    EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
    EXPECT_GT(Vector3::Dot(Vector3::Cross(Vector3::Up(), path.localTangents[i]), normal), 0.99f) << "vertex " << i;
  }
}

TEST(VertexPathTest, NearestDistanceOnTheRectangle) {
  VertexPath path(Rectangle(), nullptr);
  EXPECT_TRUE(Near(path.GetClosestDistance({-3, 0, 150}, -1, false), Vector2(150, 1), 1e-3f));
  EXPECT_TRUE(Near(path.GetClosestDistance({100, 5, 310}, -1, false), Vector2(400, 2), 1e-3f));
  EXPECT_TRUE(Near(path.GetClosestDistanceReverse({100, 5, 310}, -1, false), Vector2(400, 1), 1e-3f));

  // A point as near to AB as to BC: forward the later segment wins, reverse the lower.
  EXPECT_TRUE(Near(path.GetClosestDistance({75, 0, 225}, -1, false), Vector2(375, 2), 1e-3f));
  EXPECT_TRUE(Near(path.GetClosestDistanceReverse({75, 0, 225}, -1, false), Vector2(225, 0), 1e-3f));
}

TEST(VertexPathTest, NearestDistanceAcrossTheSeam) {
  VertexPath path(Rectangle(), nullptr);
  const Vector3 pastSeam(0, 0, 5);    // distance 5, on A -> B
  const Vector3 beforeSeam(5, 0, 0);  // distance 995, on D -> A

  // Forward from the last vertex: the plain window reaches over the seam at once...
  EXPECT_TRUE(Near(path.GetClosestDistance(pastSeam, 4, false), Vector2(5, 1), 1e-3f));
  // ...the optimized one reports the seam first and catches up on the next query.
  Vector2 found = path.GetClosestDistance(pastSeam, 4, true);
  EXPECT_NEAR(path.DistanceBetweenDistances(found.x, 0.0f, false), 0.0f, 1e-3f);
  found = path.GetClosestDistance(pastSeam, static_cast<int>(found.y), true);
  EXPECT_TRUE(Near(found, Vector2(5, 1), 1e-3f));

  // Reverse from vertex 0 over the seam onto D -> A.
  EXPECT_TRUE(Near(path.GetClosestDistanceReverse(beforeSeam, 0, false), Vector2(995, 3), 1e-3f));
  found = path.GetClosestDistanceReverse(beforeSeam, 0, true);
  EXPECT_NEAR(path.DistanceBetweenDistances(found.x, 0.0f, false), 0.0f, 1e-3f);
  found = path.GetClosestDistanceReverse(beforeSeam, static_cast<int>(found.y), true);
  EXPECT_TRUE(Near(found, Vector2(995, 3), 1e-3f));
}

TEST(VertexPathTest, TheRoadObjectPlacesThePathButNeverChangesDistances) {
  engine::test::TestEngine engine;
  auto* road = engine::GameObject::Create("road");
  road->transform()->SetPosition({10, 2, 0});
  road->transform()->SetEulerAngles({0, 90, 0});  // +z turns to +x
  road->transform()->SetLocalScale({1, 2, 1});    // the largest component scales every axis
  VertexPath path(Polygon({{0, 0, 0}, {0, 0, 100}}, false), engine::Ref<engine::Transform>(road->transform()));

  EXPECT_FLOAT_EQ(path.length, 100.0f);
  EXPECT_TRUE(Near(path.GetPositionAtDistance(50.0f), {110, 2, 0}, 1e-3f));
  EXPECT_TRUE(Near(path.GetDirectionAtDistance(50.0f), {1, 0, 0}, 1e-4f));
  // Right of travel along +x is -z.
  EXPECT_TRUE(Near(path.GetLinePositionAtDistance(50.0f, 3.0f), {110, 2, -6}, 1e-3f));
  EXPECT_NEAR(path.GetClosestDistance({60, 30, 7}, -1, false).x, 25.0f, 1e-3f);

  road->transform()->SetPosition({0, 0, 0});  // moving needs no new sampling
  EXPECT_TRUE(Near(path.GetPositionAtIndex(-1), {200, 0, 0}, 1e-3f));
}

}  // namespace
}  // namespace driving
