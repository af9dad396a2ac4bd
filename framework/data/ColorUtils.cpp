#include "framework/data/ColorUtils.h"

#include <algorithm>
#include <cmath>

namespace framework {
namespace {

std::uint32_t Channel(float x) {
  // The thousandth of a step covers the decoder's shortfall (at most 0.00056 of a
  // step at 255) without moving any hand-set value off its floor in practice.
  double scaled = static_cast<double>(std::clamp(x, 0.0f, 1.0f)) * 255.0 + 0.001;
  return static_cast<std::uint32_t>(std::min(255.0, std::floor(scaled)));
}

}  // namespace

std::int32_t ColorUtils::EncodeSDR_RGBA(const engine::Color& color) {
  std::uint32_t packed = Channel(color.r) << 24 | Channel(color.g) << 16 | Channel(color.b) << 8 | Channel(color.a);
  return static_cast<std::int32_t>(packed);
}

engine::Color ColorUtils::DecodeSDR_RGBA(std::int32_t packed) {
  auto value = static_cast<std::uint32_t>(packed);
  return engine::Color(static_cast<float>(value >> 24 & c_8BitsR) * c_multiplier,
                       static_cast<float>((value & c_8BitsG) >> 16) * c_multiplier,
                       static_cast<float>((value & c_8BitsB) >> 8) * c_multiplier,
                       static_cast<float>(value & c_8BitsA) * c_multiplier);
}

bool ColorUtils::Approximately(float a, float b) { return std::fabs(a - b) <= c_multiplier; }

bool ColorUtils::Approximately(const engine::Color& a, const engine::Color& b) {
  return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b) && Approximately(a.a, b.a);
}

}  // namespace framework
