#pragma once
// RGBA colour with one byte per component (vertex colours, textures).

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
  // Each component clamped to 0..1, scaled to 0..255 and rounded (halves to even).
  explicit Color32(const Color& c);
  // Each component divided by 255.
  constexpr explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
