#pragma once
// The game's shared random number generator (xoshiro128**, seeded through
// splitmix64). Integer arithmetic only, so a seed gives the same sequence on every
// processor. Seeded from the system clock at start-up unless InitState seeds it.
// Safe to call from any thread; the sequence is shared.

#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence from a seed.
  static void InitState(std::uint32_t seed);

  // Uniform in [0, 1], both ends included.
  static float Value();

  // Uniform in [min, max], both ends included. An empty or inverted range (max <= min)
  // answers min.
  static float Range(float min, float max);

  // Uniform in [min, max), the top excluded. An empty or inverted range (max <= min)
  // answers min.
  static int Range(int min, int max);
};

}  // namespace engine
