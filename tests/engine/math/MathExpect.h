#pragma once
// Tolerant comparisons for the maths tests (results may differ in the last
// bits between processors, e.g. where multiply-adds are fused).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace engine::testing_math {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q alike): the rotated axes agree.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 2e-5f) {
  for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
    auto result = Near(a * axis, b * axis, tolerance);
    if (!result) return result << " rotating (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing_math
