/*
 * Computes position, first and second derivative of a cubic segment directly from its four points,
 * without stored state.
 */
#include "driving/roads/CubicBezierUtility.h"

#include "engine/math/Mathf.h"

namespace driving {

using engine::Mathf;
using engine::Vector3;

Vector3 CubicBezierUtility::EvaluateCurve(const Points& p, float t) {
  t = Mathf::Clamp01(t);
  const float u = 1.0f - t;
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8; they add up to 1 for any t.
  return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

// The result is not normalized: its length is the speed along t.
Vector3 CubicBezierUtility::EvaluateCurveDerivative(const Points& p, float t) {
  t = Mathf::Clamp01(t);
  const float u = 1.0f - t;
  return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

Vector3 CubicBezierUtility::EvaluateCurveSecondDerivative(const Points& p, float t) {
  t = Mathf::Clamp01(t);
  return (p[2] - p[1] * 2.0f + p[0]) * (6.0f * (1.0f - t)) + (p[3] - p[2] * 2.0f + p[1]) * (6.0f * t);
}

// A straight segment of length 3 with evenly spaced controls gives 3 + 3 / 2 = 4.5.
float CubicBezierUtility::EstimateCurveLength(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                              const Vector3& p3) {
  const float controlNetLength = (p0 - p1).Magnitude() + (p1 - p2).Magnitude() + (p2 - p3).Magnitude();
  return (p0 - p3).Magnitude() + controlNetLength / 2.0f;
}

}  // namespace driving
