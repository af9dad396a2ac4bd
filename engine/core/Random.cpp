#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace engine {
namespace {

class Xoshiro128StarStar {
 public:
  explicit Xoshiro128StarStar(std::uint64_t seed) {
    // splitmix64 spreads the seed over the state; it never yields an all-zero state.
    for (int i = 0; i < 4; i += 2) {
      std::uint64_t z = (seed += 0x9E37'79B9'7F4A'7C15);
      z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
      z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
      z ^= z >> 31;
      m_s[i] = static_cast<std::uint32_t>(z);
      m_s[i + 1] = static_cast<std::uint32_t>(z >> 32);
    }
  }

  std::uint32_t Next() {
    std::uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    std::uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
  }

 private:
  static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  std::uint32_t m_s[4];
};

struct SharedGenerator {
  std::mutex mutex;
  Xoshiro128StarStar generator{static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count())};
};

SharedGenerator& Shared() {
  static SharedGenerator shared;
  return shared;
}

std::uint32_t NextBits() {
  auto& shared = Shared();
  std::lock_guard lock(shared.mutex);
  return shared.generator.Next();
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  auto& shared = Shared();
  std::lock_guard lock(shared.mutex);
  shared.generator = Xoshiro128StarStar(seed);
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: exact in a float, and 0 and 1 are both reachable.
  constexpr std::uint32_t Top = (1u << 24) - 1;
  return static_cast<float>(NextBits() >> 8) / static_cast<float>(Top);
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // In double so that max - min cannot overflow; the clamp keeps rounding inside the range.
  double value = min + (static_cast<double>(max) - min) * Value();
  return std::clamp(static_cast<float>(value), min, max);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-and-reject: unbiased over spans up to 2^32 - 1.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
  if (static_cast<std::uint32_t>(product) < span) {
    std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) product = static_cast<std::uint64_t>(NextBits()) * span;
  }
  return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

}  // namespace engine
