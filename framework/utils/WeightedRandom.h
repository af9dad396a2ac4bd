#pragma once
// WeightedRandom: picks an index with a chance proportional to its weight, through
// the cumulative shares of the weights ("lookups"). The weights must sum above 0.

#include <vector>

namespace framework {

class WeightedRandom {
 public:
  // lookups[i] = weights[i] / sum + lookups[i - 1]; the last share is 1 up to rounding.
  static std::vector<float> CalcLookups(const std::vector<float>& weights);
  // The first bucket whose cumulative share is at least the needle; the last bucket
  // for a needle above the last share; 0 for fewer than two lookups.
  static int BinarySearch(float needle, const std::vector<float>& lookups);
  // A random index by the weights; -1 for no weights.
  static int RandomW(const std::vector<float>& weights) { return PrecalculatedRandomW(CalcLookups(weights)); }
  static int PrecalculatedRandomW(const std::vector<float>& lookups);
};

}  // namespace framework
