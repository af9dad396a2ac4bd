#pragma once
// AnimationCurve: a value over time given by keys with tangents, evaluated as a
// cubic Hermite spline between neighbouring keys. Before the first key and after
// the last one the curve holds the end values. Also serves as a tween's ease
// (Tween::SetEase), read from the first to the last key time.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; an infinite tangent makes a step

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // A flat curve of one value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  // Inserts a key in time order and answers its index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  float FirstKeyTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
