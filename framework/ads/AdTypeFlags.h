#pragma once
// AdTypeFlags: the kinds of ads, as flags; the enabled set is stored by its number.

#include <cstdint>

namespace framework {

enum class AdTypeFlags : std::int32_t { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, Everything = 7 };

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

}  // namespace framework
