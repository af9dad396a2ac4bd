#pragma once
// EnumerableExtensions: emptiness of a sequence that may be missing.

#include <ranges>

namespace framework {

class EnumerableExtensions {
 public:
  // True for a missing sequence; a sized one by its size, any other by whether it
  // yields a first element (without counting).
  template <typename R>
    requires std::ranges::range<R>
  static bool IsNullOrEmpty(R&& sequence) {
    if constexpr (std::ranges::sized_range<R>) {
      return std::ranges::size(sequence) == 0;
    } else {
      return std::ranges::begin(sequence) == std::ranges::end(sequence);
    }
  }
  template <typename R>
    requires std::ranges::range<R&>
  static bool IsNullOrEmpty(R* sequence) {
    return !sequence || IsNullOrEmpty(*sequence);
  }
};

}  // namespace framework
