/*
 * Samples keyframed tracks and finds a clip's length; both rely on keys being in time order.
 */
#include "engine/ui/UiAnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 UiAnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return Vector4();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave a time strictly inside the track, so next has a key before it. With
  // keys at 1 and 3, time 1.5 blends by 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const UiKeyframe& k) { return t < k.time; });
  const UiKeyframe& b = *next;
  const UiKeyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0.0f ? Vector4::LerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
}

float UiAnimationClip::Length() const {
  float length = 0.0f;
  for (const auto& t : tracks) {
    if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
  }
  return length;
}

}  // namespace engine
