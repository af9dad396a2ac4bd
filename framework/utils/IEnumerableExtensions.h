#pragma once
// IEnumerableExtensions: a random element of a sequence, drawn from a generator of its
// own (one for the process, seeded from the clock at first use, not locked: main
// thread only). It does not touch the engine's seedable generator.

#include <chrono>
#include <iterator>
#include <random>
#include <ranges>
#include <vector>

namespace framework {

class IEnumerableExtensions {
 public:
  // An element at a uniformly drawn index; the zero value for a missing or empty
  // sequence. A sequence without random access is copied first.
  template <std::ranges::range R>
  static std::ranges::range_value_t<R> GetRandomElementOrDefault(R&& sequence) {
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
      return Pick(sequence);
    } else {
      std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(sequence), std::ranges::end(sequence));
      return Pick(copy);
    }
  }
  template <std::ranges::range R>
  static std::ranges::range_value_t<R> GetRandomElementOrDefault(const R* sequence) {
    return sequence ? GetRandomElementOrDefault(*sequence) : std::ranges::range_value_t<R>{};
  }

 private:
  static std::mt19937& _random() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
  }

  template <typename R>
  static std::ranges::range_value_t<R> Pick(R& sequence) {
    auto count = std::ranges::size(sequence);
    if (count == 0) return {};
    std::uniform_int_distribution<std::size_t> index(0, static_cast<std::size_t>(count) - 1);
    return std::ranges::begin(sequence)[static_cast<std::ptrdiff_t>(index(_random()))];
  }
};

}  // namespace framework
