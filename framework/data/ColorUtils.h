#pragma once
// ColorUtils: a colour packed into a 32-bit integer, red in the top byte:
// r << 24 | g << 16 | b << 8 | a, each channel floor(clamp01(x) * 255). Tuning
// records and the multiplayer spawn event store colours in this form.
//
// Decoding multiplies each byte by c_multiplier (0.00392156, a little under 1/255),
// so a full channel reads back as 0.9999978. Encoding allows for that shortfall
// (it adds a thousandth of a step before flooring), so a stored colour survives any
// number of load-and-save round trips unchanged, while colours set by hand keep the
// plain floor (0.5 packs to 127).

#include <cstdint>

#include "engine/math/Color.h"

namespace framework {

class ColorUtils {
 public:
  static constexpr float c_multiplier = 0.00392156f;
  static constexpr std::uint32_t c_8BitsR = 255;          // after shifting right by 24
  static constexpr std::uint32_t c_8BitsG = 0x00FF0000u;
  static constexpr std::uint32_t c_8BitsB = 0x0000FF00u;
  static constexpr std::uint32_t c_8BitsA = 255;

  static std::int32_t EncodeSDR_RGBA(const engine::Color& color);
  static engine::Color DecodeSDR_RGBA(std::int32_t packed);
  // True when every channel differs by at most one 8-bit step.
  static bool Approximately(const engine::Color& a, const engine::Color& b);
  static bool Approximately(float a, float b);
};

}  // namespace framework
