#pragma once
// Engine-internal: the state behind Tween handles and the timeline rules that
// tweens and sequences share. Game code uses Tween, Sequence and Tweens.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : int { Restart = 0, Yoyo = 1 };
// Which clock drives a tween: scaled game time (stops while the time scale is 0) or
// unscaled real time.
enum class TweenClock : int { Scaled = 0, Unscaled = 1 };

namespace detail {

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;                 // -1: endless
  LoopType loopType = LoopType::Restart;
  float timeScale = 1.0f;
  TweenClock clock = TweenClock::Scaled;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;   // replaces `ease` when set
  bool autoKill = true;
  std::shared_ptr<Life> targetLife;      // safe mode: killed once this dies
  const void* target = nullptr;
  Action<> onStart, onUpdate, onComplete, onKill;

  // State.
  bool active = true;      // false once killed
  bool paused = false;
  bool updated = false;    // had its first update (a sequence takes no more children then)
  bool started = false;    // start values captured, onStart raised
  bool complete = false;
  SequenceCore* parent = nullptr;   // set while nested in a sequence
  double elapsedDelay = 0.0;
  double position = 0.0;            // time since start over all loops, delay excluded
  int loop = 0;                     // index of the loop `position` lies in

  bool Nested() const { return parent != nullptr; }
  bool Playing() const { return active && !paused && !complete; }
  double FullDuration() const;
  float EasedShare(float linear) const;
  bool TargetLost() const;

  // One frame of a top-level tween: the delay first, then the timeline.
  void Advance(double delta);
  // Places the tween at `time` since its start (delay excluded): captures the start
  // values on the first call, applies the value, raises update and completion.
  void Goto(double time);
  // Jumps to the end (raising completion) and kills it when auto-kill is on.
  void CompleteNow();
  // Kills it (and its children), raising onKill; `completeFirst` completes it before.
  void Kill(bool completeFirst);
  // Kills it without any callback: its target is gone.
  void Abandon();

  // Runs foreign code (a callback, a getter or setter) and logs what it throws.
  static bool Guard(const char* what, const std::function<void()>& f);

 protected:
  virtual void Startup() {}
  // Applies the state at `loopTime` (0..duration) of the current loop.
  virtual void ApplyLoopTime(double loopTime) = 0;
  virtual void KillChildren(bool quietly) { (void)quietly; }

 private:
  double Directed(int loopIndex, double local) const;
  void Call(Action<>& callback, const char* what);
};

template <typename T>
T Interpolate(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) { return Vector2::LerpUnclamped(a, b, t); }
template <>
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
template <>
inline Color Interpolate(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
template <>
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion::SlerpUnclamped(a, b, t);
}

// A value tween: start captured from the getter at the start (unless given), then
// interpolated towards the end each step.
template <typename T>
class TweenerCore final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  std::function<T(const T&, const T&, float)> interpolate = &Interpolate<T>;
  T start{};
  T end{};
  bool startGiven = false;

 protected:
  void Startup() override {
    if (!startGiven && getter) start = getter();
  }
  void ApplyLoopTime(double loopTime) override {
    float share = duration > 0.0f ? static_cast<float>(loopTime / duration) : 1.0f;
    if (setter) setter(interpolate(start, end, EasedShare(share)));
  }
};

// A timeline of tweens and callbacks; see Sequence for the rules.
class SequenceCore final : public TweenCore {
 public:
  struct Entry {
    double at = 0.0;
    std::shared_ptr<TweenCore> tween;   // null for a callback
    Action<> callback;
    bool fired = false;                 // callbacks: passed in this loop
  };
  std::vector<Entry> entries;   // ordered by start time, then by insertion
  double endTime = 0.0;         // E: length so far
  double lastStart = 0.0;       // L: start of the last appended or inserted tween

  // False (with a warning) once this sequence was killed or has had its first update.
  bool Accepts(const char* operation) const;
  // Also false for a null tween (silently) and for a killed, nested or started one.
  bool Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const;
  void AddTween(double at, std::shared_ptr<TweenCore> tween);
  void AddCallback(double at, Action<> callback);

 protected:
  void ApplyLoopTime(double loopTime) override;
  void KillChildren(bool quietly) override;

 private:
  void MoveChild(TweenCore& child, double at, double sequenceTime);
  double lastApplied_ = 0.0;
};

}  // namespace detail
}  // namespace engine
