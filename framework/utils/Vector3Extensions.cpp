/*
 * Scales and rotates 3D vectors without changing the arguments; the Euler overloads build a
 * quaternion and pass it to the quaternion overload, which holds the pivot arithmetic.
 */
#include "framework/utils/Vector3Extensions.h"

#include <algorithm>
#include <cmath>

namespace framework {

engine::Vector3 Vector3Extensions::Multiply(const engine::Vector3& v, const engine::Vector3& m) {
  return {v.x * m.x, v.y * m.y, v.z * m.z};
}

engine::Vector3 Vector3Extensions::Rotate(const engine::Vector3& vector, const engine::Quaternion& rotation,
                                          const engine::Vector3& pivot) {
  // Moves the pivot to the origin, rotates there and moves back, so a point equal to the pivot
  // stays in place.
  return pivot + rotation * (vector - pivot);
}

engine::Vector3 Vector3Extensions::Rotate(const engine::Vector3& vector, const engine::Vector3& eulerDegrees,
                                          const engine::Vector3& pivot) {
  return Rotate(vector, engine::Quaternion::Euler(eulerDegrees), pivot);
}

engine::Vector3 Vector3Extensions::Rotate(const engine::Vector3& vector, float x, float y, float z,
                                          const engine::Vector3& pivot) {
  return Rotate(vector, engine::Quaternion::Euler(x, y, z), pivot);
}

engine::Vector3 Vector3Extensions::NormalizeBox(const engine::Vector3& v) {
  const float largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  // For example, (2, -4, 1) gives (0.5, -1, 0.25); the zero test avoids dividing by zero.
  return largest == 0.0f ? engine::Vector3() : engine::Vector3(v.x / largest, v.y / largest, v.z / largest);
}

}  // namespace framework
