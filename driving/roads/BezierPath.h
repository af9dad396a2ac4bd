#pragma once
// BezierPath: a road's cubic Bézier spline in the road object's local space.
//
// Points run anchor, control, control, anchor, control, control, ... Segment k
// uses points 3k .. 3k+3; on a closed path the last index wraps to point 0, so a
// closed path holds 3 points per segment and an open one 3 per segment plus one.
//
// Two sampling settings live here: the flip switch walks the segments backwards
// (the same loop in the opposite direction), and the path scale multiplies every
// point (0 and 1 both leave the points as they are). Changing either raises
// OnModified, which tells the owner that its sampled path is stale.
//
// A copy takes the points and settings but none of the original's subscribers;
// assigning keeps the target's subscribers and raises its OnModified.

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace driving {

enum class PathSpace : int { xyz = 0, xy = 1, xz = 2 };

class BezierPath {
 public:
  // Throws std::invalid_argument unless the count fits the kind of path and
  // gives at least one segment (closed: 3k points, open: 3k + 1, k >= 1).
  BezierPath(std::vector<engine::Vector3> points, bool isClosed, PathSpace space = PathSpace::xyz);
  BezierPath(const BezierPath& other);
  BezierPath& operator=(const BezierPath& other);

  int NumPoints() const { return static_cast<int>(points_.size()); }
  int NumSegments() const { return NumPoints() / 3; }
  bool IsClosed() const { return isClosed_; }
  PathSpace Space() const { return space_; }

  bool FlipDirection() const { return flipDirection_; }
  void SetFlipDirection(bool flip);
  float PathScale() const { return pathScale_; }
  void SetPathScale(float scale);

  // Point i as stored (unscaled); throws std::out_of_range outside [0, NumPoints()).
  const engine::Vector3& GetPoint(int i) const { return points_.at(static_cast<std::size_t>(i)); }

  // The four points of segment segmentIndex (clamped to the segments there are),
  // each multiplied by pathScale unless it is 0 or 1, reversed when flipDir is set.
  std::array<engine::Vector3, 4> GetPointsInSegment(int segmentIndex, bool flipDir, float pathScale) const;

  // The factor sampling applies for a path scale: the scale itself, or 1 for 0 and 1.
  static float EffectiveScale(float pathScale) { return pathScale == 0.0f || pathScale == 1.0f ? 1.0f : pathScale; }

  engine::Event<> OnModified;

 private:
  std::vector<engine::Vector3> points_;
  bool isClosed_ = true;
  PathSpace space_ = PathSpace::xyz;
  bool flipDirection_ = false;
  float pathScale_ = 1.0f;
};

}  // namespace driving
