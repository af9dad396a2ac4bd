/*
 * Lengths, stepping, reflection and angles for two-component vectors. The static functions take
 * their vectors by value and keep no state. SignedAngle takes its size from Angle and adds only
 * the sign.
 */
#include "engine/math/Vector2.h"

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Vector2 index out of range");
  }
}

float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::Normalized() const {
  float magnitude = Magnitude();
  return magnitude > 1e-5f ? *this / magnitude : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 toTarget = target - current;
  float sqrDistance = toTarget.SqrMagnitude();
  // The zero test avoids a division by zero below. The sign test is needed because squaring hides
  // the sign: with distance 2 and delta -3, 4 <= 9 would jump to the target, while the last line
  // steps 3 away from it.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  float sqrMagnitude = vector.SqrMagnitude();
  // A zero vector returns here, before the division.
  if (sqrMagnitude <= maxLength * maxLength) return vector;
  return vector / std::sqrt(sqrMagnitude) * maxLength;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg();
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

}  // namespace engine
