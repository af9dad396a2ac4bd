/*
 * Converts a direction to two angles and back; the length is dropped, so a round trip yields the
 * unit vector.
 */
#include "framework/utils/RotationUtils.h"

#include <algorithm>
#include <cmath>

namespace framework {

engine::Vector2 RotationUtils::EulerToPolar(const engine::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0f) return {};
  // Rounding can push the ratio slightly past 1, where acos returns NaN.
  return {std::atan2(v.y, v.x), std::acos(std::clamp(v.z / length, -1.0f, 1.0f))};
}

engine::Vector3 RotationUtils::PolarToEuler(const engine::Vector2& p) {
  return {std::sin(p.y) * std::cos(p.x), std::sin(p.y) * std::sin(p.x), std::cos(p.y)};
}

}  // namespace framework
