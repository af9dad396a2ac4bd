#pragma once
// RandomList<T>: a list that hands out its elements in a shuffled cycle. Get shuffles
// when the element count moved by 2 or more since the last shuffle (or on the first
// call), then answers the next element of the cycle, starting at position 1, so
// position 0 comes last in each round. A change by a single element keeps the order.

#include <cstdlib>
#include <vector>

#include "framework/utils/Utils.h"

namespace framework {

template <typename T>
class RandomList : public std::vector<T> {
 public:
  RandomList() = default;
  explicit RandomList(std::size_t capacity) { this->reserve(capacity); }
  explicit RandomList(std::vector<T> source) : std::vector<T>(std::move(source)) {}

  // The zero value of T for an empty list.
  T Get() {
    if (this->empty()) return T{};
    int count = static_cast<int>(this->size());
    if (std::abs(last_shuffled - count) >= 2) {
      Utils::ShuffleThis(static_cast<std::vector<T>&>(*this));
      last_shuffled = count;
      index = 0;
    }
    index = (index + 1) % count;
    return (*this)[index];
  }
  // The next Get shuffles.
  void ForceShuffle() { last_shuffled = kNeverShuffled; }

  int index = 0;  // position of the element handed out last

 private:
  static constexpr int kNeverShuffled = -3;
  int last_shuffled = kNeverShuffled;
};

}  // namespace framework
