/*
 * Indexing, length and stepping for four-component vectors, with w counted like the other
 * components. Lerp clamps t and leaves the blend to LerpUnclamped. No function keeps state between
 * calls.
 */
#include "engine/math/Vector4.h"

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Vector4 index out of range");
  }
}

// The cast lets both overloads share one switch and range check; the component is only read and
// returned by value.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::Normalized() const {
  float magnitude = Magnitude();
  return magnitude > 1e-5f ? *this / magnitude : Zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  Vector4 toTarget = target - current;
  float sqrDistance = toTarget.SqrMagnitude();
  // Equal points return before the division, and a negative delta steps away from target.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

}  // namespace engine
