/*
 * Stores the control points and hands them out one segment at a time, scaled and reversed on
 * request. The constructor's count check is what the index arithmetic in GetPointsInSegment relies
 * on.
 */
#include "driving/roads/BezierPath.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace driving {

using engine::Vector3;

BezierPath::BezierPath(std::vector<Vector3> points, bool isClosed, PathSpace space)
    : points_(std::move(points)), isClosed_(isClosed), space_(space) {
  const std::size_t count = points_.size();
  // Twelve points make a closed path of 4 segments and thirteen an open one; twelve points for an
  // open path throw.
  const bool fits = isClosed_ ? count >= 3 && count % 3 == 0 : count >= 4 && count % 3 == 1;
  if (!fits) {
    throw std::invalid_argument(isClosed_ ? "a closed Bezier path needs 3 points per segment"
                                          : "an open Bezier path needs 3 points per segment plus one");
  }
}

BezierPath::BezierPath(const BezierPath& other)
    : points_(other.points_),
      isClosed_(other.isClosed_),
      space_(other.space_),
      flipDirection_(other.flipDirection_),
      pathScale_(other.pathScale_) {}

BezierPath& BezierPath::operator=(const BezierPath& other) {
  if (this != &other) {
    points_ = other.points_;
    isClosed_ = other.isClosed_;
    space_ = other.space_;
    flipDirection_ = other.flipDirection_;
    pathScale_ = other.pathScale_;
    // Raised after the last field is set, so subscribers see the complete new path.
    OnModified.Invoke();
  }
  return *this;
}

void BezierPath::SetFlipDirection(bool flip) {
  // An unchanged value raises nothing, which spares the owner a needless resampling.
  if (flip == flipDirection_) return;
  flipDirection_ = flip;
  OnModified.Invoke();
}

void BezierPath::SetPathScale(float scale) {
  if (scale == pathScale_) return;
  pathScale_ = scale;
  OnModified.Invoke();
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segmentIndex, bool flipDir, float pathScale) const {
  const int segment = std::clamp(segmentIndex, 0, NumSegments() - 1);
  const float scale = EffectiveScale(pathScale);
  const int count = NumPoints();
  std::array<Vector3, 4> out;
  // On a closed path of 12 points, segment 3 takes points 9, 10, 11 and 12 % 12 = 0. Reversal
  // below affects the order inside the segment, not which segment is chosen.
  for (int i = 0; i < 4; ++i) out[i] = points_[(segment * 3 + i) % count] * scale;
  if (flipDir) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace driving
