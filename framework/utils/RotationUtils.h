#pragma once
// RotationUtils: a direction as polar angles (radians) and back: the azimuth about
// the z axis from x, and the angle from the z axis.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace framework {

class RotationUtils {
 public:
  // (atan2(y, x), acos(z / length)); the zero vector gives (0, 0).
  static engine::Vector2 EulerToPolar(const engine::Vector3& v);
  // The unit direction of azimuth p.x and polar angle p.y.
  static engine::Vector3 PolarToEuler(const engine::Vector2& p);
};

}  // namespace framework
