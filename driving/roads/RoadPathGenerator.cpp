/*
 * Samples the definition's loop, spaces anchors evenly along it, lifts them by the hill wave and
 * fits smooth Bézier controls between them. CreateRoadPaths puts the result on two new objects,
 * one of them with the flip switch set. The spacing is measured on the ground plane, before the
 * hills are added.
 */
#include "driving/roads/RoadPathGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace driving {

using engine::Vector3;

namespace {

struct FlatPoint {
  double x = 0.0;
  double z = 0.0;
};

// std::pow gives NaN for a negative base with a fractional power, so the magnitude is raised and
// the sign put back.
double SignedPower(double value, double power) { return std::copysign(std::pow(std::fabs(value), power), value); }

// The centre line's ground position at angle theta around the origin.
FlatPoint LoopPoint(const RoadDefinition& d, double theta) {
  // Raising |cos| and |sin| to 2 / e makes the two superellipse terms cos² and sin², which sum to
  // 1.
  const double power = 2.0 / d.exponent;
  // The factor swings between 1 and 1 - lobeDepth: a depth of 0.2 gives 1 at angle 0 and 0.8 in
  // the middle of a dent. With no lobes it stays 1.
  const double dent = 1.0 - d.lobeDepth * (1.0 - std::cos(d.lobes * theta)) / 2.0;
  return {d.halfWidth * SignedPower(std::cos(theta), power) * dent,
          d.halfLength * SignedPower(std::sin(theta), power) * dent};
}

// `count` points spaced evenly along the loop, the first at angle 0.
std::vector<FlatPoint> EvenlySpaced(const RoadDefinition& d, int count) {
  // Equal angles are not equal distances, so the loop is first measured finely: 240 segments use
  // the floor of 8192 samples, 4096 use 131072.
  const int samples = std::max(8192, count * 32);
  std::vector<FlatPoint> dense(samples + 1);
  std::vector<double> cumulative(samples + 1, 0.0);
  for (int k = 0; k <= samples; ++k) {
    dense[k] = LoopPoint(d, 2.0 * std::numbers::pi * k / samples);
    if (k > 0) {
      cumulative[k] = cumulative[k - 1] + std::hypot(dense[k].x - dense[k - 1].x, dense[k].z - dense[k - 1].z);
    }
  }
  const double total = cumulative[samples];
  std::vector<FlatPoint> out;
  out.reserve(count);
  int j = 0;
  for (int i = 0; i < count; ++i) {
    // i / count stops short of 1, so the start is not repeated at the end. s only grows, which
    // lets j carry on from the previous point.
    const double s = total * i / count;
    while (j + 1 < samples && cumulative[j + 1] < s) ++j;
    const double span = cumulative[j + 1] - cumulative[j];
    const double u = span > 0.0 ? (s - cumulative[j]) / span : 0.0;
    out.push_back({dense[j].x + (dense[j + 1].x - dense[j].x) * u, dense[j].z + (dense[j + 1].z - dense[j].z) * u});
  }
  return out;
}

}  // namespace

BezierPath RoadPathGenerator::CreateBezierPath(const RoadDefinition& d) {
  const int n = d.segments;
  const std::vector<FlatPoint> flat = EvenlySpaced(d, n);
  std::vector<Vector3> anchors;
  anchors.reserve(n);
  for (int i = 0; i < n; ++i) {
    // Whole waves bring the height back to 0 at the seam. With 240 segments and 3 waves the first
    // crest is at anchor 20.
    const double height = d.hillHeight * std::sin(2.0 * std::numbers::pi * d.hillWaves * i / n);
    anchors.emplace_back(static_cast<float>(flat[i].x), static_cast<float>(height), static_cast<float>(flat[i].z));
  }

  std::vector<Vector3> points;
  points.reserve(3 * n);
  for (int i = 0; i < n; ++i) {
    const Vector3& previous = anchors[(i + n - 1) % n];
    const Vector3& anchor = anchors[i];
    const Vector3& next = anchors[(i + 1) % n];
    const Vector3& afterNext = anchors[(i + 2) % n];
    points.push_back(anchor);
    // The neighbours' chord spans about two segments, so a sixth of it is a third of one. The next
    // pass uses the same chord on the other side of the shared anchor, which keeps the tangent
    // continuous.
    points.push_back(anchor + (next - previous) / 6.0f);
    points.push_back(next - (afterNext - anchor) / 6.0f);
  }
  return BezierPath(std::move(points), true, PathSpace::xyz);
}

RoadPaths RoadPathGenerator::CreateRoadPaths(const RoadDefinition& definition, engine::Transform* parent) {
  BezierPath centreLine = CreateBezierPath(definition);
  // The copy has to be taken before centreLine is moved from below.
  BezierPath reversed = centreLine;
  reversed.SetFlipDirection(true);

  auto create = [parent](const char* name, BezierPath path) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetTag(name);
    auto* pathwright = go->AddComponent<Pathwright>();
    pathwright->SetBezierPath(std::move(path));
    return pathwright;
  };
  RoadPaths paths;
  paths.pathOrig = create(RoadPaths::OrigName, std::move(centreLine));
  paths.pathFlip = create(RoadPaths::FlipName, std::move(reversed));
  return paths;
}

}  // namespace driving
