/*
 * Checks the loops generated from the road definitions in the resources, and the reading of those
 * definitions. A definition becomes a closed Bezier path, which is then sampled into a vertex path
 * that answers distance, direction and lane queries. The road tests measure shape, the flipped
 * copy and tracking across the seam on these samples. The definition tests feed in broken JSON and
 * a name that has no resource.
 */
#include "driving/roads/RoadPathGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "driving/roads/CubicBezierUtility.h"
#include "driving/roads/RoadDefinition.h"
#include "driving/roads/VertexPath.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "tests/engine/math/MathExpect.h"

namespace driving {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing_math::Near;

// Length in the ground plane; height is ignored, so hills affect neither bend radii nor distances
// from the origin.
float Flat(const Vector3& v) { return std::hypot(v.x, v.z); }

// The tightest bend of the path seen from above, from the curvature of every segment.
float SmallestBendRadius(const BezierPath& path) {
  // A path without any bend keeps this value, so it passes every minimum radius.
  float smallest = std::numeric_limits<float>::infinity();
  for (int k = 0; k < path.NumSegments(); ++k) {
    const auto points = path.GetPointsInSegment(k, false, 1.0f);
    // Both ends are sampled, 17 points in steps of 1/16, so a tight bend right at a joint counts
    // too.
    for (int s = 0; s <= 16; ++s) {
      const float t = static_cast<float>(s) / 16.0f;
      const Vector3 d = CubicBezierUtility::EvaluateCurveDerivative(points, t);
      const Vector3 dd = CubicBezierUtility::EvaluateCurveSecondDerivative(points, t);
      const float turning = std::fabs(d.x * dd.z - d.z * dd.x);
      // Radius is speed cubed over the cross product of the first and second derivatives. With
      // speed 10 and a sideways second derivative of 0.5, turning is 5 and the radius 1000 / 5 =
      // 200. Nearly straight samples are skipped, as they would divide by almost zero.
      if (turning > 1e-6f) smallest = std::min(smallest, std::pow(Flat(d), 3.0f) / turning);
    }
  }
  return smallest;
}

struct ShippedRoadsTest : ::testing::Test {
  // Must stay declared before the list below: members are initialised in order, and the list is
  // read with the engine already up.
  engine::test::TestEngine engine;
  std::vector<std::string> roads = engine::Resources::List("Roads");
};

TEST_F(ShippedRoadsTest, EveryRoadIsALongGentleLoopAroundTheOrigin) {
  // Without this an empty list would let the loop pass with nothing checked.
  ASSERT_GE(roads.size(), 3u);
  for (const std::string& name : roads) {
    SCOPED_TRACE(name);
    auto definition = engine::Resources::Load<RoadDefinition>(name);
    ASSERT_TRUE(definition);
    const BezierPath bezier = RoadPathGenerator::CreateBezierPath(*definition);
    EXPECT_TRUE(bezier.IsClosed());
    EXPECT_EQ(bezier.NumSegments(), definition->segments);
    EXPECT_GE(SmallestBendRadius(bezier), 200.0f);

    VertexPath path(bezier, nullptr);
    EXPECT_GE(path.length, 2000.0f);
    // Idle traffic and cleared bonuses park at the origin: it must lie well off the road.
    const Vector2 nearest = path.GetClosestDistance(Vector3::Zero(), -1, false);
    // The query's x is a distance along the path, so it is turned back into a position before
    // measuring from the origin.
    EXPECT_GT(Flat(path.GetPositionAtDistance(nearest.x)), 100.0f);
    float steepest = 0.0f;
    // Rise over run: 0.08 allows less than 8 units of climb per 100 travelled on the ground.
    for (const Vector3& tangent : path.localTangents) steepest = std::max(steepest, std::fabs(tangent.y) / Flat(tangent));
    EXPECT_LT(steepest, 0.08f);
  }
}

TEST_F(ShippedRoadsTest, TheFlippedCopyRunsTheSameLoopTheOtherWay) {
  for (const std::string& name : roads) {
    SCOPED_TRACE(name);
    const RoadDefinition definition = RoadDefinition::Load(name);
    const RoadPaths paths = RoadPathGenerator::CreateRoadPaths(definition);
    EXPECT_TRUE(paths.pathOrig->CompareTag("pathOrig"));
    EXPECT_TRUE(paths.pathFlip->CompareTag("pathFlip"));
    EXPECT_EQ(paths.pathFlip->Name(), "pathFlip");
    VertexPath& orig = paths.pathOrig->Path();
    VertexPath& flip = paths.pathFlip->Path();
    EXPECT_NEAR(flip.length, orig.length, 0.5f);
    EXPECT_TRUE(Near(flip.GetPositionAtIndex(0), orig.GetPositionAtIndex(0)));

    // The last offset is the rightmost lane, for example 5.25 with four lanes of 3.5.
    const float outerLane = definition.LaneOffsets().back();
    // Ten samples from 0.05 to 0.95 keep clear of the seam, where distance 0 and the full length
    // are the same place and the subtraction below could be off by a whole loop.
    for (float share = 0.05f; share < 1.0f; share += 0.1f) {
      const float d = orig.length * share;
      SCOPED_TRACE(testing::Message() << "at " << d);
      const Vector2 onFlip = flip.GetClosestDistance(orig.GetPositionAtDistance(d), -1, false);
      // Both copies start at the same point and run opposite ways, so on a loop of 2000 the point
      // at 100 lies at 1900 on the flipped one.
      EXPECT_NEAR(onFlip.x, flip.length - d, 0.5f);
      // Below -0.99 the directions are opposite to within about 8 degrees.
      EXPECT_LT(Vector3::Dot(orig.GetDirectionAtDistance(d), flip.GetDirectionAtDistance(onFlip.x)), -0.99f);
      // The original loop bends left, so its right-hand lanes lie on the outside;
      // the flipped one bends right, so they lie on the inside.
      EXPECT_GT(Flat(orig.GetLinePositionAtDistance(d, outerLane)), Flat(orig.GetLinePositionAtDistance(d, -outerLane)));
      EXPECT_LT(Flat(flip.GetLinePositionAtDistance(onFlip.x, outerLane)),
                Flat(flip.GetLinePositionAtDistance(onFlip.x, -outerLane)));
    }
  }
}

TEST_F(ShippedRoadsTest, TrackingABodyAcrossTheSeamKeepsItsDistance) {
  VertexPath path(RoadPathGenerator::CreateBezierPath(RoadDefinition::Load("Roads/Lakeside")), nullptr);
  const float lane = 1.75f;
  const float step = 1.5f;  // per frame: 324 km/h at 60 frames a second
  // The window may lag a vertex behind where vertices lie close together, never
  // more than one frame's travel, and catches up on the next queries.

  // With the path: the optimized window from 150 before the seam to 150 past it.
  float d = path.length - 150.0f;
  // The first query has no earlier vertex to start from, hence -1 and no window; its result seeds
  // the loop.
  Vector2 found = path.GetClosestDistance(path.GetLinePositionAtDistance(d, lane), -1, false);
  for (; d < path.length + 150.0f; d += step) {
    // The y of each result is the vertex index from which the next query starts, so an error would
    // carry over from step to step. Past the seam d exceeds the path length, and the lane position
    // has to wrap round with it.
    found = path.GetClosestDistance(path.GetLinePositionAtDistance(d, lane), static_cast<int>(found.y), true);
    ASSERT_LE(path.DistanceBetweenDistances(found.x, d, false), step) << "forward at " << d;
  }

  // Against it: the reverse search from 150 past the seam back to 150 before it.
  d = 150.0f;
  // The lane offset is negated because traffic against the path keeps to the other side. Here d
  // falls below zero after the seam.
  found = path.GetClosestDistanceReverse(path.GetLinePositionAtDistance(d, -lane), -1, false);
  for (; d > -150.0f; d -= step) {
    found = path.GetClosestDistanceReverse(path.GetLinePositionAtDistance(d, -lane), static_cast<int>(found.y), true);
    ASSERT_LE(path.DistanceBetweenDistances(found.x, d, false), step) << "reverse at " << d;
  }
}

TEST(RoadDefinitionTest, RefusesValuesOutOfRangeNamingTheField) {
  const nlohmann::json good = {{"halfWidth", 460}, {"halfLength", 330}, {"exponent", 2.2}, {"segments", 240},
                               {"laneWidth", 3.5}, {"laneCount", 4}};
  RoadDefinition definition;
  from_json(good, definition);
  // Offsets are centred on the road: lane i lies at (i - 1.5) * 3.5, so lane 0 is at -5.25 and
  // lane 3 at 5.25.
  EXPECT_EQ(definition.LaneOffsets(), (std::vector<float>{-5.25f, -1.75f, 1.75f, 5.25f}));
  // This field and the next are absent from the JSON above, so leaving them out is accepted and
  // gives zero.
  EXPECT_EQ(definition.lobes, 0);
  EXPECT_EQ(definition.hillHeight, 0.0f);

  // Besides plain range errors, the cases cover a fraction for a whole number, values too large
  // for an int or a float (4294967296 is 2 to the 32nd), and text for a number.
  const std::pair<const char*, nlohmann::json> broken[] = {
      {"segments", 3}, {"segments", 100000}, {"exponent", 1.0}, {"halfWidth", -5}, {"laneCount", 0}, {"lobeDepth", 0.9},
      {"laneCount", 17}, {"laneCount", 1e300}, {"segments", 240.5}, {"hillWaves", 4294967296.0}, {"halfWidth", 1e300},
      {"laneWidth", "wide"}};
  for (const auto& [field, value] : broken) {
    SCOPED_TRACE(field);
    // A fresh copy each time leaves one broken field per case, so the name in the message can only
    // come from that field.
    nlohmann::json j = good;
    j[field] = value;
    try {
      from_json(j, definition);
      ADD_FAILURE() << "accepted " << value;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
    }
  }
  nlohmann::json missing = good;
  missing.erase("segments");
  // A required field that is absent surfaces as the JSON library's own exception, not as the
  // invalid_argument used for bad values.
  EXPECT_THROW(from_json(missing, definition), nlohmann::json::exception);
}

TEST(RoadDefinitionTest, AMissingRoadIsLoggedAndTheDefaultStandsIn) {
  engine::test::TestEngine engine;
  const RoadDefinition definition = RoadDefinition::Load("Roads/NoSuchRoad");
  EXPECT_TRUE(engine.HasLog("Roads/NoSuchRoad", engine::LogType::Error));
  EXPECT_EQ(definition.segments, RoadDefinition{}.segments);
  // The default must be a usable road by itself, long enough to meet the minimum set for the
  // listed ones.
  EXPECT_GE(VertexPath(RoadPathGenerator::CreateBezierPath(definition), nullptr).length, 2000.0f);
}

}  // namespace
}  // namespace driving
