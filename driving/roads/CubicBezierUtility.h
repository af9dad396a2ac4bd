#pragma once
// Evaluation of one cubic Bézier segment given by its four points (anchor,
// control, control, anchor) in the cubic Bernstein form. The parameter t is
// clamped to 0..1.

#include <array>

#include "engine/math/Vector3.h"

namespace driving {

struct CubicBezierUtility {
  CubicBezierUtility() = delete;

  using Points = std::array<engine::Vector3, 4>;

  static engine::Vector3 EvaluateCurve(const Points& points, float t);
  static engine::Vector3 EvaluateCurveDerivative(const Points& points, float t);
  static engine::Vector3 EvaluateCurveSecondDerivative(const Points& points, float t);

  // A cheap length estimate: the chord plus half the control polygon,
  // |p0 - p3| + (|p0 - p1| + |p1 - p2| + |p2 - p3|) / 2.
  static float EstimateCurveLength(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                   const engine::Vector3& p3);
};

}  // namespace driving
