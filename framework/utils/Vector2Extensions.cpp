/*
 * Scales, rotates and derives normals of 2D vectors, returning new values and answering zero where
 * a divisor would be zero.
 */
#include "framework/utils/Vector2Extensions.h"

#include <algorithm>
#include <cmath>

namespace framework {

engine::Vector2 Vector2Extensions::NormalizeBox(const engine::Vector2& v) {
  const float largest = std::max(std::fabs(v.x), std::fabs(v.y));
  // For example, (3, -4) gives (0.75, -1).
  return largest == 0.0f ? engine::Vector2() : engine::Vector2(v.x / largest, v.y / largest);
}

engine::Vector2 Vector2Extensions::RotateBy(const engine::Vector2& v, float angleInRad) {
  return RotateBy(v, angleInRad, angleInRad);
}

engine::Vector2 Vector2Extensions::RotateBy(const engine::Vector2& v, float angleInRadSin, float angleInRadCos) {
  const float s = std::sin(angleInRadSin);
  const float c = std::cos(angleInRadCos);
  // With both angles at a quarter turn, (1, 0) becomes (0, 1); with different angles the length
  // may change.
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// From (0, 0) to (3, 4) the length is 5 and the normal (-0.8, 0.6).
engine::Vector2 Vector2Extensions::GetNormal(const engine::Vector2& first, const engine::Vector2& second) {
  const engine::Vector2 d = second - first;
  const float length = d.Magnitude();
  // Divided by the length: a sum of the components could be zero or negative.
  return length == 0.0f ? engine::Vector2() : engine::Vector2(-d.y / length, d.x / length);
}

}  // namespace framework
