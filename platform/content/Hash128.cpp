/*
 * Converts a 128-bit hash between its four parts and 32 hex digits, most significant digit first;
 * ToString writes lower case.
 */
#include "platform/content/Hash128.h"

namespace platform {

std::optional<Hash128> Hash128::Parse(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  Hash128 out;
  for (std::size_t i = 0; i < 32; ++i) {
    const char c = hex[i];
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Eight digits fill one part. For a text ending in "2a" after 30 zeros, parts[3] becomes 2,
    // then 2 * 16 + 10 = 42, the same as FromNumber(42).
    out.parts[i / 8] = (out.parts[i / 8] << 4) | digit;
  }
  return out;
}

std::string Hash128::ToString() const {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (std::uint32_t part : parts) {
    for (int shift = 28; shift >= 0; shift -= 4) out += hex[(part >> shift) & 15];
  }
  return out;
}

}  // namespace platform
