#pragma once
// Vector3Extensions: component-wise scaling, rotation of a point about a pivot and
// scaling into the unit box.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace framework {

class Vector3Extensions {
 public:
  static engine::Vector3 Multiply(const engine::Vector3& v, const engine::Vector3& multiplier);
  // pivot + rotation applied to (vector - pivot).
  static engine::Vector3 Rotate(const engine::Vector3& vector, const engine::Quaternion& rotation,
                                const engine::Vector3& pivot);
  // The same with Euler angles in degrees (the engine's convention).
  static engine::Vector3 Rotate(const engine::Vector3& vector, const engine::Vector3& eulerDegrees,
                                const engine::Vector3& pivot);
  static engine::Vector3 Rotate(const engine::Vector3& vector, float x, float y, float z, const engine::Vector3& pivot);
  // v divided by its largest absolute component, so that component becomes 1 or -1;
  // the zero vector stays zero.
  static engine::Vector3 NormalizeBox(const engine::Vector3& v);
  static engine::Vector3 normalizedBox(const engine::Vector3& v) { return NormalizeBox(v); }
};

}  // namespace framework
