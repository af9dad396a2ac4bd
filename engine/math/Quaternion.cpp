#include "engine/math/Quaternion.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

Quaternion Scaled(const Quaternion& q, float f) { return {q.x * f, q.y * f, q.z * f, q.w * f}; }

Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Degrees wrapped into [0, 360).
float WrapDegrees(double radians) {
  double degrees = std::fmod(radians * kRad2Deg, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  float result = static_cast<float>(degrees);
  return (result >= 360.0f || result == 0.0f) ? 0.0f : result;  // also turns -0 into 0
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  double sx = std::sin(x * kDeg2Rad * 0.5), cx = std::cos(x * kDeg2Rad * 0.5);
  double sy = std::sin(y * kDeg2Rad * 0.5), cy = std::cos(y * kDeg2Rad * 0.5);
  double sz = std::sin(z * kDeg2Rad * 0.5), cz = std::cos(z * kDeg2Rad * 0.5);
  // yaw * pitch * roll, expanded.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
  // For q = yaw * pitch * roll with pitch p in [-90, 90], using half angles:
  //   (w + x, y - z) = (cos p/2 + sin p/2) * (cos, sin)((yaw - roll) / 2)
  //   (w - x, y + z) = (cos p/2 - sin p/2) * (cos, sin)((yaw + roll) / 2)
  // Both factors are >= 0, so the lengths give the pitch and the directions
  // give yaw - roll and yaw + roll, without asin's loss of precision near +-90.
  double qx = x, qy = y, qz = z, qw = w;
  double plus = std::hypot(qw + qx, qy - qz);   // sqrt(2) * sin(p/2 + 45deg), scaled by |q|
  double minus = std::hypot(qw - qx, qy + qz);  // sqrt(2) * cos(p/2 + 45deg), scaled by |q|
  double pitch = 2.0 * std::atan2(plus, minus) - 3.14159265358979323846 / 2.0;

  // Within this fraction of gimbal lock only one combination of yaw and roll
  // is defined: the roll becomes 0.
  constexpr double kLock = 1e-6;
  bool lockedUp = minus <= kLock * (plus + minus);    // pitch +90: only yaw - roll defined
  bool lockedDown = plus <= kLock * (plus + minus);   // pitch -90: only yaw + roll defined
  double difference = lockedDown ? 0.0 : 2.0 * std::atan2(qy - qz, qw + qx);
  double sum = lockedUp ? 0.0 : 2.0 * std::atan2(qy + qz, qw - qx);
  if (lockedUp) sum = difference;
  if (lockedDown) difference = sum;
  return {WrapDegrees(pitch), WrapDegrees((sum + difference) * 0.5), WrapDegrees((sum - difference) * 0.5)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  Vector3 unit = axis.Normalized();
  if (unit.SqrMagnitude() == 0.0f) return Identity();
  double half = angle * kDeg2Rad * 0.5;
  auto s = static_cast<float>(std::sin(half));
  return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Vector3 v(x, y, z);
  float sine = v.Magnitude();
  if (sine < 1e-7f) {
    angle = 0.0f;
    axis = Vector3::Right();
    return;
  }
  angle = 2.0f * std::atan2(sine, w) * Mathf::Rad2Deg();
  axis = v / sine;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  glm::quat q = glm::quat_cast(glm::mat3(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z)));
  return Quaternion(q.x, q.y, q.z, q.w).Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 f = from.Normalized();
  Vector3 t = to.Normalized();
  if (f.SqrMagnitude() == 0.0f || t.SqrMagnitude() == 0.0f) return Identity();
  float cosine = Vector3::Dot(f, t);
  if (cosine < -0.999999f) {
    // Opposite directions: half a turn about an axis across `from`, about Up when possible.
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), f).Normalized();
    if (axis.SqrMagnitude() == 0.0f) axis = Vector3::ProjectOnPlane(Vector3::Right(), f).Normalized();
    return AngleAxis(180.0f, axis);
  }
  // Half-way quaternion: (sin a * n, 1 + cos a) has half the angle a once normalised.
  Vector3 c = Vector3::Cross(f, t);
  return Quaternion(c.x, c.y, c.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float cosine = Dot(a, b);
  Quaternion target = b;
  if (cosine < 0.0f) {  // q and -q are one rotation: take the nearer one
    target = Scaled(b, -1.0f);
    cosine = -cosine;
  }
  if (cosine > 0.9995f) {  // nearly equal: linear is exact enough and avoids 0/0
    return Sum(a, Scaled(Sum(target, Scaled(a, -1.0f)), t)).Normalized();
  }
  float theta = std::acos(cosine);
  float sine = std::sin(theta);
  return Sum(Scaled(a, std::sin((1.0f - t) * theta) / sine), Scaled(target, std::sin(t * theta) / sine))
      .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Sum(Scaled(a, 1.0f - t), Scaled(target, t)).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
  float sqrLength = Dot(rotation, rotation);
  if (sqrLength == 0.0f) return Identity();
  return Scaled({-rotation.x, -rotation.y, -rotation.z, rotation.w}, 1.0f / sqrLength);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return cosine > 0.999999f ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg();
}

Quaternion Quaternion::Normalized() const {
  float length = std::sqrt(Dot(*this, *this));
  if (length < 1e-20f) return Identity();
  return Scaled(*this, 1.0f / length);
}

Vector3 operator*(const Quaternion& rotation, const Vector3& v) {
  Vector3 u(rotation.x, rotation.y, rotation.z);
  Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + rotation.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
