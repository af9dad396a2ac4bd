#pragma once
// Rotation quaternion (x, y, z, w). Angles are in degrees. Euler angles apply
// roll about Z, then pitch about X, then yaw about Y:
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// A positive yaw turns right seen from above: Euler(0, 90, 0) * Forward == Right.

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Identity by default.
  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
  // Euler angles (pitch x, yaw y, roll z), each in [0, 360), pitch in
  // [0, 90] or [270, 360). Euler(EulerAngles()) gives this rotation back; in
  // gimbal lock (pitch +-90) the roll is 0 and the yaw carries the rest.
  Vector3 EulerAngles() const;

  // Rotation by angle degrees about axis (any length); identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Angle in degrees (0..360) and unit axis; the axis is Right for no rotation.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // Rotation whose forward is `forward` and whose up lies in the plane of
  // forward and `up`. Identity for a zero forward; when forward is parallel to
  // up, the shortest rotation from Forward to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // Shortest rotation turning `from` into `to` (identity if either is zero).
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation the short way round, t clamped to 0..1.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation the short way round, t clamped to 0..1.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta (never past it).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  static Quaternion Inverse(const Quaternion& rotation);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Unit length; identity when the length is (nearly) zero.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
};

// Rotation b followed by rotation a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates a point or direction.
Vector3 operator*(const Quaternion& rotation, const Vector3& v);
// Approximate: equal when the dot product exceeds 0.999999 (q and -q compare unequal).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 0.999999f; }
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
