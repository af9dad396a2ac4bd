/*
 * Turns clamped progress into an eased share through one closed formula per ease, with the bounce
 * split out because it is pieced together from arcs.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Four parabolas of equal steepness, the later ones shifted to their own low point. The first
// reaches 1 at t = 1 / 2.75, since 2.75 squared is 7.5625; the second dips to 0.75 at t = 1.5 /
// 2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  constexpr float pi = Mathf::PI();
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine: return std::sin(t * pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      // At t = 0.5 this gives 1 - 0.338 + 0.425, about 1.088, already past the end.
      return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    }
    case Ease::OutElastic: {
      // The decaying sine is still about 0.0005 off at t = 1, so both ends are returned exactly.
      if (t <= 0.0f || t >= 1.0f) return t;
      constexpr float period = 0.3f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * pi) / period) + 1.0f;
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

}  // namespace engine
