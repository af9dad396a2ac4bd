#pragma once
// TokenBucket: a rate limit. It holds up to `burst` tokens and gains `rate` tokens
// per second; each allowed action takes one.

#include <algorithm>
#include <cstdint>

namespace roomserver {

class TokenBucket {
 public:
  TokenBucket() = default;
  TokenBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

  bool Take(std::uint32_t nowMs) {
    if (started_) {
      const double elapsed = static_cast<double>(nowMs - lastMs_) / 1000.0;
      tokens_ = std::min(burst_, tokens_ + elapsed * rate_);
    }
    started_ = true;
    lastMs_ = nowMs;
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
  }

 private:
  double rate_ = 0.0, burst_ = 0.0, tokens_ = 0.0;
  std::uint32_t lastMs_ = 0;
  bool started_ = false;
};

}  // namespace roomserver
