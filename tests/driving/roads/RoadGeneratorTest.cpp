#include "driving/roads/RoadGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "driving/roads/BezierPath.h"
#include "driving/roads/CubicBezierUtility.h"
#include "driving/roads/Road.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/RoadSegment.h"
#include "driving/roads/RoadVisuals.h"
#include "driving/roads/VertexPath.h"
#include "engine/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/TestEngine.h"
#include "tests/driving/roads/RoadMeshExpect.h"
#include "tests/engine/math/MathExpect.h"

namespace driving {
namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::testing_math::Near;

// One straight segment from (5, 0, 10) to (5, 0, 40), heading +z.
BezierPath Straight() { return BezierPath({{5, 0, 10}, {5, 0, 20}, {5, 0, 30}, {5, 0, 40}}, false); }

constexpr Vector3 kCircleCentre{100, 0, 100};
constexpr float kCircleRadius = 50.0f;

// A closed circle in four segments, counter-clockwise seen from above (from +x
// towards +z), so it bends left all the way; it starts at (150, 0, 100) heading +z.
BezierPath LeftCircle() {
  constexpr float kappa = 0.5522847f;
  std::vector<Vector3> points;
  for (int q = 0; q < 4; ++q) {
    const float a = static_cast<float>(q) * 1.5707963f;
    const float b = a + 1.5707963f;
    const Vector3 from = kCircleCentre + Vector3(std::cos(a), 0, std::sin(a)) * kCircleRadius;
    const Vector3 to = kCircleCentre + Vector3(std::cos(b), 0, std::sin(b)) * kCircleRadius;
    points.push_back(from);
    points.push_back(from + Vector3(-std::sin(a), 0, std::cos(a)) * (kappa * kCircleRadius));
    points.push_back(to - Vector3(-std::sin(b), 0, std::cos(b)) * (kappa * kCircleRadius));
  }
  return BezierPath(points, true);
}

float FromCircleCentre(const Vector3& p) { return std::hypot(p.x - kCircleCentre.x, p.z - kCircleCentre.z); }

RoadSegment WithoutCurves(RoadSegment segment) {
  segment.m_flags = segment.m_flags & ~RoadFlags::UseCurves;
  return segment;
}

struct RoadGeneratorTest : ::testing::Test {
  engine::test::TestEngine engine;

  Road* MakeRoad(BezierPath bezier, RoadSegment layout = RoadSegment()) {
    auto* road = engine::GameObject::Create("Road")->AddComponent<Road>();
    road->CreatePathObject()->SetBezierPath(std::move(bezier));
    road->m_defaultSegment = std::move(layout);
    return road;
  }
  static const Mesh& Built(Road* road) {
    road->UpdateMesh();
    return *road->m_filter->SharedMesh();
  }
};

TEST_F(RoadGeneratorTest, SegmentsWithoutAnOverridingRecordUseTheDefault) {
  Road* road = MakeRoad(LeftCircle());
  ASSERT_EQ(road->segmentCount(), 4);
  RoadSegment own(2, 3.0f);
  own.m_flags = own.m_flags | RoadFlags::Override;
  road->m_segments = {own, RoadSegment(3, 3.0f)};  // the second lacks Override; 2 and 3 have no record
  EXPECT_EQ(road->GetSegment(0), &road->m_segments[0]);
  for (int i : {1, 2, 3}) EXPECT_EQ(road->GetSegment(i), &road->defaultSegment()) << i;
  EXPECT_EQ(road->GetSegment(-1), nullptr);
  EXPECT_EQ(road->GetSegment(4), nullptr);

  // The overriding record's two lanes a side give that segment rows of 5 vertices.
  const Mesh& mesh = Built(road);
  EXPECT_EQ(mesh.VertexCount(), 3 * 5 + 3 * (3 * 3));
  EXPECT_TRUE(test::CleanUpwardSurface(mesh));
}

TEST_F(RoadGeneratorTest, OneLaneEachSideGivesThreeRowsOfThreeVerticesOnAStraight) {
  const RoadSegment layout = WithoutCurves(RoadSegment());
  const auto points = Straight().GetPointsInSegment(0, false, 1.0f);
  RoadGeneratorBuffer buffer;
  ASSERT_TRUE(RoadGenerator().GenerateVerticiesJob(&layout, &points, &buffer));
  ASSERT_EQ(buffer.verticies.size(), 9u);

  // Rows at z 10, 25 and 40: centre, right edge (+x is right of +z), left edge.
  const Mesh& mesh = Built(MakeRoad(Straight(), layout));
  ASSERT_EQ(mesh.VertexCount(), 9);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const float z = 10.0f + 15.0f * static_cast<float>(row);
    const int first = 3 * row;
    EXPECT_TRUE(Near(mesh.Vertices()[first], {5, 0, z}, 1e-4f));
    EXPECT_TRUE(Near(mesh.Vertices()[first + 1], {9, 0, z}, 1e-4f));
    EXPECT_TRUE(Near(mesh.Vertices()[first + 2], {1, 0, z}, 1e-4f));
    for (int k = first; k < first + 3; ++k) {
      EXPECT_TRUE(Near(mesh.Normals()[k], Vector3::Up()));
      EXPECT_FLOAT_EQ(mesh.Tangents()[k].z, 1.0f);
      EXPECT_EQ(mesh.Tangents()[k].w, 1.0f);
      EXPECT_NEAR(mesh.Uv()[k].y, 1.5f * static_cast<float>(row), 1e-4f);  // metres / 10
    }
    EXPECT_FLOAT_EQ(mesh.Uv()[first].x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.Uv()[first + 1].x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.Uv()[first + 2].x, 0.0f);
  }
  // Two strips between the three rows, two triangles per lane each.
  EXPECT_EQ(mesh.GetTriangles(0).size(), 2u * 2u * 2u * 3u);
  EXPECT_TRUE(test::CleanUpwardSurface(mesh));
}

TEST_F(RoadGeneratorTest, OnALeftBendTheRightEdgeStaysOutsideAndEverySegmentMeetsTheNext) {
  const Mesh& mesh = Built(MakeRoad(LeftCircle(), WithoutCurves(RoadSegment())));
  ASSERT_EQ(mesh.VertexCount(), 4 * 3 * 3);
  const auto& v = mesh.Vertices();
  for (int row = 0; row < 12; ++row) {
    SCOPED_TRACE(row);
    EXPECT_NEAR(FromCircleCentre(v[3 * row]), 50.0f, 0.05f);
    EXPECT_NEAR(FromCircleCentre(v[3 * row + 1]), 54.0f, 0.05f);
    EXPECT_NEAR(FromCircleCentre(v[3 * row + 2]), 46.0f, 0.05f);
    // Each segment's last row lies on the next one's first row: no gap, no seam.
    if (row % 3 == 2) {
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(Near(v[3 * row + k], v[(3 * row + 3 + k) % 36], 1e-3f)) << k;
    }
  }
  EXPECT_EQ(mesh.GetTriangles(0).size(), 4u * 8u * 3u);
  EXPECT_TRUE(test::CleanUpwardSurface(mesh));
}

TEST_F(RoadGeneratorTest, AFlippedPathBuildsFromTheLastSegmentAlongTheFlippedDirection) {
  BezierPath flipped = LeftCircle();
  flipped.SetFlipDirection(true);
  Road* road = MakeRoad(flipped, WithoutCurves(RoadSegment()));
  const Mesh& mesh = Built(road);
  ASSERT_EQ(mesh.VertexCount(), 36);
  const auto& v = mesh.Vertices();
  // The walk starts at point 0 and takes the last segment backwards: its middle comes next.
  const auto last = road->bezierPath()->GetPointsInSegment(3, false, 1.0f);
  EXPECT_TRUE(Near(v[0], last[3], 1e-4f));
  EXPECT_TRUE(Near(v[3], CubicBezierUtility::EvaluateCurve(last, 0.5f), 1e-3f));

  // Every row follows the flipped vertex path: its distance grows row by row (a
  // segment's last row shares the next one's place; the first and last rows lie on
  // the seam), and its right edge is that path's lane
  // 4 m to the right of travel (now inside the circle).
  VertexPath& path = *road->vertexPath();
  float before = 0.0f;
  for (int row = 0; row < 12; ++row) {
    SCOPED_TRACE(row);
    const float distance = path.GetClosestDistance(v[3 * row], -1, false).x;
    if (row > 0 && row < 11) {
      EXPECT_GE(distance, before - 1e-3f);
      before = distance;
    }
    EXPECT_TRUE(Near(v[3 * row + 1], path.GetLinePositionAtDistance(distance, 4.0f), 0.05f));
    EXPECT_NEAR(FromCircleCentre(v[3 * row + 1]), 46.0f, 0.05f);
  }
  EXPECT_NEAR(before, 0.875f * path.length, 0.5f);  // row 10: seven of the eight half segments
  EXPECT_TRUE(test::CleanUpwardSurface(mesh));
}

TEST_F(RoadGeneratorTest, CurvesScaleLaneWidthsAndALaneNarrowedToNothingLeavesNoDegenerateTriangle) {
  RoadSegment layout;  // curves on, left side symmetric
  layout.m_rightLaneCurves[0] = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  const Mesh& narrowing = Built(MakeRoad(Straight(), layout));
  ASSERT_EQ(narrowing.VertexCount(), 9);  // rows keep all their vertices
  const auto& v = narrowing.Vertices();
  EXPECT_TRUE(Near(v[4], {7, 0, 25}, 1e-4f));
  EXPECT_TRUE(Near(v[5], {3, 0, 25}, 1e-4f));
  EXPECT_TRUE(Near(v[7], v[6], 1e-4f));  // nothing left at the end
  EXPECT_EQ(narrowing.GetTriangles(0).size(), (4u + 2u) * 3u);  // the last strip keeps one triangle a side
  EXPECT_TRUE(test::CleanUpwardSurface(narrowing));

  // Left curves of its own once the curves are no longer symmetric; widths still are.
  layout.m_flags = layout.m_flags & ~RoadFlags::SymmetricLaneCurves;
  layout.m_leftLaneCurves[0] = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
  const Mesh& own = Built(MakeRoad(Straight(), layout));
  EXPECT_TRUE(Near(own.Vertices()[8], {3, 0, 40}, 1e-4f));
  // Without UseCurves no curve counts.
  const Mesh& plain = Built(MakeRoad(Straight(), WithoutCurves(layout)));
  EXPECT_TRUE(Near(plain.Vertices()[4], {9, 0, 25}, 1e-4f));
  EXPECT_TRUE(Near(plain.Vertices()[5], {1, 0, 25}, 1e-4f));
}

TEST_F(RoadGeneratorTest, RefusesAMissingRoadOrBufferAndSkipsSegmentsWithAZeroPoint) {
  RoadGeneratorBuffer buffer;
  Road* road = MakeRoad(Straight());
  const RoadGenerator generator;
  for (auto [r, b, name] : {std::tuple{static_cast<Road*>(nullptr), &buffer, "road"},
                            std::tuple{road, static_cast<RoadGeneratorBuffer*>(nullptr), "buffer"}}) {
    try {
      generator.GenerateRoadJob(r, b);
      ADD_FAILURE() << "no error for a missing " << name;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), name);
    }
  }

  // The second segment ends at the origin, which marks it unset: only the first is built.
  Road* partial = MakeRoad(BezierPath({{5, 0, 10}, {5, 0, 20}, {5, 0, 30}, {5, 0, 40}, {5, 0, 50}, {5, 0, 60}, {0, 0, 0}}, false));
  const Mesh& mesh = Built(partial);
  EXPECT_EQ(mesh.VertexCount(), 9);
  EXPECT_TRUE(test::CleanUpwardSurface(mesh));
}

TEST_F(RoadGeneratorTest, APathChangeRebuildsTheMeshOnlyWithAutomaticUpdate) {
  Road* road = MakeRoad(Straight());
  road->UpdateMesh();
  const auto mesh = road->m_filter->SharedMesh();
  EXPECT_EQ(mesh->Name(), "Road");
  const auto version = mesh->Version();
  road->path()->SetBezierPath(LeftCircle());
  EXPECT_EQ(mesh->Version(), version);
  EXPECT_EQ(mesh->VertexCount(), 9);

  road->m_autoUpdate = true;
  road->path()->GetBezierPath().SetFlipDirection(true);
  EXPECT_EQ(road->m_filter->SharedMesh(), mesh);  // the same mesh, rebuilt
  EXPECT_EQ(mesh->VertexCount(), 36);
}

TEST(ShippedRoadMeshTest, EveryShippedRoadGivesACleanSurfaceEitherWayRound) {
  engine::test::TestEngine engine;
  const std::vector<std::string> roads = engine::Resources::List("Roads");
  ASSERT_GE(roads.size(), 3u);
  for (const std::string& name : roads) {
    SCOPED_TRACE(name);
    const RoadDefinition definition = RoadDefinition::Load(name);
    const RoadPaths paths = RoadPathGenerator::CreateRoadPaths(definition);
    for (Pathwright* path : {paths.pathOrig, paths.pathFlip}) {
      SCOPED_TRACE(path->Name());
      Road* road = RoadVisuals::Build(nullptr, definition, path);
      ASSERT_NE(road, nullptr);
      const Mesh& mesh = *road->m_filter->SharedMesh();
      const int perSide = RoadVisuals::LaneLayout(definition).rightLanes();
      EXPECT_EQ(mesh.VertexCount(), definition.segments * 3 * (1 + 2 * perSide));
      EXPECT_TRUE(test::CleanUpwardSurface(mesh));
      // The road is as wide as its lanes (outer right edge to outer left edge), and
      // its texture runs along the whole loop.
      const Vector3 across = mesh.Vertices()[perSide] - mesh.Vertices()[2 * perSide];
      EXPECT_NEAR(across.Magnitude(), definition.laneWidth * static_cast<float>(definition.laneCount), 1e-3f);
      EXPECT_NEAR(mesh.Uv().back().y * RoadGenerator::uvTileLength, road->vertexPath()->length, 1.0f);
      for (const char* part : {"LaneMarkings", "Verges"}) {
        const auto* filter = road->transform()->Find(part)->gameObject()->GetComponent<engine::MeshFilter>();
        EXPECT_TRUE(test::CleanUpwardSurface(*filter->SharedMesh(), 1e-4f)) << part;
      }
    }
  }
}

}  // namespace
}  // namespace driving
