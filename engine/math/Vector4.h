#pragma once
// Four-component vector: homogeneous points, planes, matrix rows and columns.

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
  // From a point or direction, w given (0 by default).
  constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
  // Drops w.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Component by index 0..3; throws std::out_of_range otherwise.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is below 1e-5.
  Vector4 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b);
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  // t clamped to 0..1.
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  // Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float f) { x *= f; y *= f; z *= f; w *= f; return *this; }
  constexpr Vector4& operator/=(float f) { x /= f; y /= f; z /= f; w /= f; return *this; }
};

constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
constexpr Vector4 operator*(Vector4 v, float f) { return v *= f; }
constexpr Vector4 operator*(float f, Vector4 v) { return v *= f; }
constexpr Vector4 operator/(Vector4 v, float f) { return v /= f; }
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
