#include "framework/utils/WeightedRandom.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"

namespace framework {

std::vector<float> WeightedRandom::CalcLookups(const std::vector<float>& weights) {
  float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
  std::vector<float> lookups(weights.size());
  float running = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i) lookups[i] = running = weights[i] / sum + running;
  return lookups;
}

int WeightedRandom::BinarySearch(float needle, const std::vector<float>& lookups) {
  if (lookups.size() < 2) return 0;
  int lo = 0;
  const int last = static_cast<int>(lookups.size()) - 1;
  int hi = last;
  int mid = 0;
  while (lo < hi) {
    mid = (lo + hi) / 2;
    if (lookups[mid] < needle) {
      lo = mid + 1;
    } else if (lookups[mid] > needle) {
      hi = mid - 1;
    } else {
      return mid;
    }
  }
  // A needle above the last share (a draw at the top of the range, with the shares
  // summing to just under 1) belongs to the last bucket.
  if (lo == hi) return lookups[lo] < needle ? std::min(lo + 1, last) : lo;
  return mid;
}

int WeightedRandom::PrecalculatedRandomW(const std::vector<float>& lookups) {
  if (lookups.empty()) return -1;
  return BinarySearch(engine::Random::Value(), lookups);
}

}  // namespace framework
