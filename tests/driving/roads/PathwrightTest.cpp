/*
 * Checks how a road object keeps its sampled vertex path in step with the Bezier path it owns.
 * Edits to the Bezier path must reach the sampled path and raise one update each, while edits that
 * change nothing and moves of the object raise none. A counter hooked to the update event, shared
 * through the fixture, tells these cases apart.
 */
#include "driving/roads/Pathwright.h"

#include <gtest/gtest.h>

#include "driving/roads/BezierPath.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "tests/engine/math/MathExpect.h"

namespace driving {
namespace {

using engine::Vector3;
using engine::testing_math::Near;

// A closed triangle of straight edges, 3 + 4 + 5 = 12 times the given size.
BezierPath Triangle(float size) {
  const Vector3 a(0, 0, 0), b(0, 0, 3 * size), c(4 * size, 0, 0);
  auto edge = [](Vector3 from, Vector3 to) {
    // Each edge gives its start and two control points at its thirds, which keeps the curve
    // straight. The end is left out because the next edge starts there, so the closed path has 9
    // points.
    return std::vector<Vector3>{from, from + (to - from) / 3.0f, from + (to - from) * (2.0f / 3.0f)};
  };
  std::vector<Vector3> points;
  for (auto& part : {edge(a, b), edge(b, c), edge(c, a)}) points.insert(points.end(), part.begin(), part.end());
  return BezierPath(points, true);
}

struct PathwrightTest : ::testing::Test {
  engine::test::TestEngine engine;
  Pathwright* road = engine::GameObject::Create("road")->AddComponent<Pathwright>();
  int updates = 0;
  void SetUp() override { road->pathUpdated.Add([this] { ++updates; }); }
};

TEST_F(PathwrightTest, WithoutAPathItSamplesAnOpenOneAroundTheOrigin) {
  VertexPath& path = road->Path();
  EXPECT_FALSE(road->GetBezierPath().IsClosed());
  EXPECT_GE(path.NumPoints(), 2);
  EXPECT_GT(path.length, 0.0f);
  EXPECT_NEAR(path.bounds.center.Magnitude(), 0.0f, 0.5f);
}

TEST_F(PathwrightTest, ChangesOfTheBezierPathResampleAndReportAnUpdate) {
  road->SetBezierPath(Triangle(10));
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(road->Path().length, 120.0f);
  EXPECT_TRUE(Near(road->Path().GetDirectionAtIndex(0), {0, 0, 1}));

  road->GetBezierPath().SetFlipDirection(true);
  EXPECT_EQ(updates, 2);
  EXPECT_FLOAT_EQ(road->Path().length, 120.0f);
  EXPECT_TRUE(Near(road->Path().GetDirectionAtIndex(0), {1, 0, 0}));  // now a -> c

  road->GetBezierPath().SetFlipDirection(true);  // no change: nothing to report
  road->GetBezierPath().SetPathScale(1.0f);
  EXPECT_EQ(updates, 2);

  road->GetBezierPath().SetPathScale(2.0f);
  EXPECT_EQ(updates, 3);
  EXPECT_FLOAT_EQ(road->Path().length, 240.0f);

  // A length of 12 rather than 24 shows that the scale of 2 went with the replaced Bezier path.
  road->SetBezierPath(Triangle(1));
  EXPECT_EQ(updates, 4);
  EXPECT_FLOAT_EQ(road->Path().length, 12.0f);
}

TEST_F(PathwrightTest, MovingTheRoadObjectMovesThePathWithoutResampling) {
  road->SetBezierPath(Triangle(10));
  VertexPath* sampled = &road->Path();
  road->transform()->SetPosition({5, 1, 0});
  // The same address, with the count still at 1, shows that the move is applied when positions are
  // read.
  EXPECT_EQ(&road->Path(), sampled);
  EXPECT_TRUE(Near(road->Path().GetPositionAtIndex(0), {5, 1, 0}));
  EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace driving
