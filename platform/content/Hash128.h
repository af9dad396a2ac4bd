#pragma once
// Hash128: the version of a cached asset bundle, four 32-bit parts. The hash made from
// a number n has the parts 0, 0, 0, n; all zero means "not set". Written as 32 hex digits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Hash128 {
  std::array<std::uint32_t, 4> parts{};

  static Hash128 FromNumber(std::uint32_t n) { return Hash128{{0, 0, 0, n}}; }
  // 32 hex digits (either case); nullopt otherwise.
  static std::optional<Hash128> Parse(std::string_view hex);
  std::string ToString() const;
  bool IsZero() const { return parts == std::array<std::uint32_t, 4>{}; }
  friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace platform
