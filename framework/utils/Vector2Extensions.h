#pragma once
// Vector2Extensions: scaling into the unit box, rotation and the normal of a segment.
// Angles are radians.

#include "engine/math/Vector2.h"

namespace framework {

class Vector2Extensions {
 public:
  // v divided by its larger absolute component; the zero vector stays zero.
  static engine::Vector2 NormalizeBox(const engine::Vector2& v);
  static engine::Vector2 normalizedBox(const engine::Vector2& v) { return NormalizeBox(v); }
  // Counter-clockwise by the angle.
  static engine::Vector2 RotateBy(const engine::Vector2& v, float angleInRad);
  // The same rotation with the sine taken of one angle and the cosine of another.
  static engine::Vector2 RotateBy(const engine::Vector2& v, float angleInRadSin, float angleInRadCos);
  // The unit normal of the segment first -> second, turned a quarter counter-clockwise
  // from its direction; zero for equal points.
  static engine::Vector2 GetNormal(const engine::Vector2& first, const engine::Vector2& second);
};

}  // namespace framework
