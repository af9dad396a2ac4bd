/*
 * Three-component vector maths: lengths, stepping, projection, angles and damped motion. The
 * functions return new values and keep no state between calls. SmoothDamp is the exception in
 * style: its caller holds the velocity and passes it back in on each step.
 */
#include "engine/math/Vector3.h"

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Vector3 index out of range");
  }
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::Normalized() const {
  float magnitude = Magnitude();
  return magnitude > 1e-5f ? *this / magnitude : Zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 toTarget = target - current;
  float sqrDistance = toTarget.SqrMagnitude();
  // A negative delta must not pass as a reach once squared; it moves current away from target
  // instead.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
  float sqrMagnitude = vector.SqrMagnitude();
  if (sqrMagnitude <= maxLength * maxLength) return vector;
  return vector / std::sqrt(sqrMagnitude) * maxLength;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
  float sqrMagnitude = Dot(onNormal, onNormal);
  if (sqrMagnitude < Mathf::Epsilon()) return Zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives 6
  // / 4 = 1.5, so (3, 0, 0).
  return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
  float sqrMagnitude = Dot(planeNormal, planeNormal);
  if (sqrMagnitude < Mathf::Epsilon()) return vector;
  return vector - planeNormal * (Dot(vector, planeNormal) / sqrMagnitude);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg();
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The cross product flips when from and to swap, so its side of axis gives the sign.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x, the decay over this step. With smoothTime 1 and deltaTime 0.5, x is 1 and
  // exp is 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // Limiting the gap limits the speed; the step then aims at reachable, which equals target when
  // nothing was cut.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 reachable = current - change;

  // Uses the old velocity, so it must come before the update below. From rest at 0 towards 10 with
  // the numbers above and no cut, temp is -10, the velocity becomes about 7.37 and output about
  // 2.63.
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = reachable + (change + temp) * exp;

  // Never pass the target: stop on it, at rest.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = Zero();
  }
  return output;
}

}  // namespace engine
