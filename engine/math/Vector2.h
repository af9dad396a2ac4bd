#pragma once
// Two-component vector (screen and UI positions, stick input, flat directions).

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  // Component by index 0..1; throws std::out_of_range otherwise.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is below 1e-5.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // t clamped to 0..1.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // The vector shortened to maxLength if it is longer.
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
  // Mirrors direction off the plane (line) with the given unit normal.
  static Vector2 Reflect(Vector2 direction, Vector2 normal);
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Angle in degrees, positive when `to` lies counter-clockwise of `from`.
  static float SignedAngle(Vector2 from, Vector2 to);

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float f) { x *= f; y *= f; return *this; }
  constexpr Vector2& operator/=(float f) { x /= f; y /= f; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
constexpr Vector2 operator*(Vector2 v, float f) { return v *= f; }
constexpr Vector2 operator*(float f, Vector2 v) { return v *= f; }
constexpr Vector2 operator/(Vector2 v, float f) { return v /= f; }
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine
