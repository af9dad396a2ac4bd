#pragma once
// Scalar maths in the engine's conventions: angles in degrees, Lerp clamps its
// factor, RoundToInt rounds halves to even, Sign(0) is +1.

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  Mathf() = delete;

  static constexpr float PI() { return 3.14159265358979f; }
  static constexpr float Deg2Rad() { return PI() / 180.0f; }
  static constexpr float Rad2Deg() { return 180.0f / PI(); }
  // Smallest positive float (a denormal), used as "not zero" threshold.
  static constexpr float Epsilon() { return std::numeric_limits<float>::denorm_min(); }
  static constexpr float Infinity() { return std::numeric_limits<float>::infinity(); }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int value) { return value < 0 ? -value : value; }
  // +1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2).
  static float Round(float f) { return std::nearbyint(f); }
  // The integer conversions saturate at the int range; NaN gives 0.
  static int FloorToInt(float f) { return ToInt(std::floor(f)); }
  static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
  static int RoundToInt(float f) { return ToInt(Round(f)); }

  // True when a and b are equal within a few units of float precision.
  static bool Approximately(float a, float b);

  // Interpolation; Lerp and InverseLerp clamp the factor to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, 0..1 (0 when a == b).
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Lerp for angles in degrees, going the short way round.
  static float LerpAngle(float a, float b, float t);
  // Hermite interpolation between from and to with clamped t.
  static float SmoothStep(float from, float to, float t);

  // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
  static float MoveTowards(float current, float target, float maxDelta);
  // MoveTowards for angles in degrees, going the short way round.
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Wraps t into [0, length], also for negative t.
  static float Repeat(float t, float length);
  // Bounces t between 0 and length.
  static float PingPong(float t, float length);

  // Critically damped spring towards target, reaching it in about smoothTime
  // seconds without overshooting. currentVelocity carries the state between
  // calls; the change per call is limited to maxSpeed * smoothTime.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  // SmoothDamp for angles in degrees, going the short way round.
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime);

 private:
  static int ToInt(float integral);
};

}  // namespace engine
