/*
 * A plain value type for colours, with named constants, blending and component-wise arithmetic
 * usable in constant expressions. No operation here clamps its result, so sums and extrapolated
 * blends can leave 0..1, and alpha is treated like the other three components throughout.
 */
#pragma once
// Linear RGBA colour with float components, nominally 0..1.

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // Opaque black by default.
  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // A warm yellow, (255, 235, 4) in bytes.
  static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Grey() { return Gray(); }
  // Fully transparent black.
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // t clamped to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t);
  // A t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
// Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Component-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha as well: White() * 0.5f is half transparent, not an opaque gray.
constexpr Color operator*(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
constexpr Color operator*(float f, const Color& c) { return c * f; }
// Approximate, like the vectors: equal when the RGBA difference is shorter than 1e-5.
constexpr bool operator==(const Color& x, const Color& y) {
  // Compares the squared length, which needs no square root. A difference of 0.000005 in one
  // component gives 2.5e-11 and counts as equal; 0.00002 gives 4e-10 and does not. Being a
  // tolerance, equality does not carry over a chain of close colours.
  Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
