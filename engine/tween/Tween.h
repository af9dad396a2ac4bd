#pragma once
// Tween: a handle to a value animated over time. Tweens are made by Tweens (the
// factories and the library-wide control) and run by the engine in the Update
// phase, after the behaviours. A handle stays valid after its tween ended: it then
// answers IsActive() false and ignores every call.
//
// Life of a tween:
//   - It plays by itself from creation unless paused (call Pause() at once to
//     create it paused). Its first update comes in the frame's tween pass: it then
//     captures its start value (unless given with From) and raises OnStart, and from
//     the next frame on it moves by the frame's delta on its clock times its time
//     scale. A start delay waits first.
//   - When it reaches its end it raises OnComplete and, with auto-kill (the
//     default), is killed; Kill raises OnKill, never OnComplete (Kill(true) completes
//     first).
//   - Safe mode (on by default): once its target is destroyed it is killed before it
//     touches the target again, without any callback.
//   - Callbacks are single slots: setting one replaces the previous one. An
//     exception thrown by a callback is logged; one thrown by a getter or setter is
//     logged and kills the tween.
//   - Inside a sequence a tween is driven by the sequence: its own pause state, time
//     scale and clock are ignored, and Pause, Play and Complete do nothing.

#include <memory>

#include "engine/core/Action.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // True when the handle refers to a tween (alive or ended).
  explicit operator bool() const { return core_ != nullptr; }
  void Reset() { core_.reset(); }

  // Not killed (a completed tween without auto-kill stays active).
  bool IsActive() const { return core_ && core_->active; }
  // Active, not paused and not complete (waiting for its delay counts as playing).
  bool IsPlaying() const { return core_ && core_->Playing(); }
  bool IsComplete() const { return core_ && core_->complete; }
  bool IsNested() const { return core_ && core_->Nested(); }
  // One loop, without the delay.
  float Duration() const { return core_ ? core_->duration : 0.0f; }
  // Time since the start over all loops, without the delay.
  float Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }
  int CompletedLoops() const;
  float TimeScale() const { return core_ ? core_->timeScale : 1.0f; }

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // loops -1: endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetTimeScale(float scale);
  Tween& SetClock(TweenClock clock);
  Tween& SetAutoKill(bool autoKill);
  // The object the tween works on: killed with it in safe mode, found by Tweens::Kill.
  Tween& SetTarget(const Object* target);

  Tween& OnStart(Action<> callback);
  Tween& OnUpdate(Action<> callback);
  Tween& OnComplete(Action<> callback);
  Tween& OnKill(Action<> callback);

  void Kill(bool complete = false);
  // Jumps to the end and raises OnComplete (kills it with auto-kill); endless tweens ignore it.
  void Complete();
  void Pause();
  void Play();

  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> core_;
};

// A tween of one value of type T.
template <typename T>
class Tweener : public Tween {
 public:
  Tweener() = default;
  explicit Tweener(std::shared_ptr<detail::TweenerCore<T>> core) : Tween(core), typed_(std::move(core)) {}

  // Starts from `start` instead of the value read when the tween starts.
  Tweener& From(const T& start) {
    if (typed_ && !typed_->started) {
      typed_->start = start;
      typed_->startGiven = true;
    }
    return *this;
  }

 private:
  std::shared_ptr<detail::TweenerCore<T>> typed_;
};

}  // namespace engine
