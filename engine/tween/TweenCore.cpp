/*
 * Moves a tween or a sequence along its timeline and raises its callbacks. Each frame Advance
 * deals with a lost target and the delay, then gives the new time to Goto, which splits it into a
 * loop and a time inside that loop for ApplyLoopTime. A sequence's ApplyLoopTime places its
 * children through their own Goto, so Advance leaves nested tweens alone. Callbacks may kill the
 * tween they belong to, so active is tested again after they run.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {

// Zero length wins over endless, so an endless tween of no duration ends at once. A loop count of
// 0 plays as 1.
double TweenCore::FullDuration() const {
  if (duration <= 0.0f) return 0.0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * std::max(loops, 1);
}

// The linear share is stretched over the curve's own key range: with keys from 0 to 2, a share of
// 0.25 reads the curve at 0.5.
float TweenCore::EasedShare(float linear) const {
  if (curve) {
    float first = curve->FirstKeyTime();
    float last = curve->LastKeyTime();
    return curve->Evaluate(first + (last - first) * linear);
  }
  return Evaluate(ease, linear);
}

bool TweenCore::TargetLost() const { return targetLife && !targetLife->object; }

bool TweenCore::Guard(const char* what, const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(Str("Tween ", what, " failed: ", e.what()));
  } catch (...) {
    Debug::LogError(Str("Tween ", what, " failed"));
  }
  return false;
}

// Guard's result is dropped on purpose: a throwing callback is logged but, unlike a failing
// setter, does not end the tween.
void TweenCore::Call(Action<>& callback, const char* what) {
  if (!callback) return;
  Action<> copy = callback;  // the callback may replace itself
  Guard(what, [&] { copy(); });
}

void TweenCore::Advance(double delta) {
  if (!active || paused || Nested()) return;
  if (TargetLost() && TweenManager::Settings().safeMode) {
    TweenManager::Log(TweenLogLevel::Verbose, "Tween killed: its target was destroyed");
    Abandon();
    return;
  }
  if (!updated) {
    updated = true;
    delta = 0.0;  // a new tween starts where it is and moves from the next frame on
  }
  // Time left over from the delay goes into the timeline: with a delay of 0.5, 0.4 elapsed and a
  // delta of 0.25, the tween starts at 0.15.
  if (elapsedDelay < delay) {
    elapsedDelay += delta;
    if (elapsedDelay < delay) return;
    delta = elapsedDelay - delay;
    elapsedDelay = delay;
  }
  if (complete) return;
  Goto(position + delta);
  if (active && complete && autoKill) Kill(false);
}

double TweenCore::Directed(int loopIndex, double local) const {
  return loopType == LoopType::Yoyo && loopIndex % 2 == 1 ? duration - local : local;
}

void TweenCore::Goto(double time) {
  if (!active) return;
  if (!started) {
    started = true;
    if (!Guard("start", [this] { Startup(); })) {
      Kill(false);
      return;
    }
    Call(onStart, "OnStart");
    if (!active) return;
  }
  const double full = FullDuration();
  time = std::clamp(time, 0.0, full);
  int newLoop;
  double local;
  if (duration <= 0.0f) {
    newLoop = 0;
    local = 0.0;
  } else if (time >= full) {
    // The end belongs to the last loop: at time 3 with 3 loops of 1 second, the division below
    // would give loop 3, which does not exist.
    newLoop = std::max(loops, 1) - 1;
    local = duration;
  } else {
    newLoop = static_cast<int>(std::floor(time / duration));
    local = time - static_cast<double>(newLoop) * duration;
  }
  bool applied = Guard("update", [&] {
    // Without these two extra steps a sequence would miss callbacks between its last position and
    // the loop's end. In a Restart loop the step back also re-arms the callbacks it passes. Loops
    // skipped entirely within one step are not visited.
    if (newLoop != loop) {
      // Close the loop we leave, then begin the new one where its direction starts.
      ApplyLoopTime(Directed(loop, newLoop > loop ? duration : 0.0));
      ApplyLoopTime(Directed(newLoop, newLoop > loop ? 0.0 : duration));
      loop = newLoop;
    }
    ApplyLoopTime(Directed(newLoop, local));
  });
  if (!applied) {
    Kill(false);
    return;
  }
  if (!active) return;
  position = time;
  // A sequence can move a child back from its end; clearing the flag lets OnComplete fire on the
  // next arrival.
  if (time < full) complete = false;
  Call(onUpdate, "OnUpdate");
  if (active && time >= full && !complete) {
    complete = true;
    Call(onComplete, "OnComplete");
  }
}

// Skips what is left of the delay. A tween that has not started still captures its start value and
// raises OnStart, through Goto.
void TweenCore::CompleteNow() {
  if (!active || loops < 0) return;
  elapsedDelay = delay;
  if (!complete) Goto(FullDuration());
  if (active && complete && autoKill && !Nested()) Kill(false);
}

void TweenCore::Kill(bool completeFirst) {
  if (!active) return;
  if (completeFirst) {
    bool keep = autoKill;
    autoKill = false;  // complete without the kill inside CompleteNow; we kill below
    CompleteNow();
    autoKill = keep;
    if (!active) return;
  }
  // Cleared before the children and OnKill, so a Kill made from a callback returns at once and
  // OnKill is not raised twice.
  active = false;
  KillChildren(false);
  Call(onKill, "OnKill");
}

void TweenCore::Abandon() {
  if (!active) return;
  active = false;
  KillChildren(true);
}

// ---- sequences ----

bool SequenceCore::Accepts(const char* operation) const {
  const char* problem = !active     ? "the sequence was killed"
                        : updated   ? "the sequence has already started"
                        : Nested()  ? "the sequence is inside another sequence"
                                    : nullptr;
  if (problem) TweenManager::Log(TweenLogLevel::Default, Str("Sequence ", operation, " ignored: ", problem));
  return !problem;
}

// Longer cycles cannot form either: a sequence that already sits inside another is refused by the
// first check.
bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const {
  if (!tween || !Accepts(operation)) return false;
  const char* problem = nullptr;
  if (!tween->active) problem = "the tween was killed";
  else if (tween->Nested()) problem = "the tween is already in a sequence";
  else if (tween->updated) problem = "the tween has already started";
  else if (tween.get() == this) problem = "a sequence cannot hold itself";
  if (problem) TweenManager::Log(TweenLogLevel::Default, Str("Sequence ", operation, " ignored: ", problem));
  return !problem;
}

void SequenceCore::AddTween(double at, std::shared_ptr<TweenCore> tween) {
  if (tween->loops < 0) {
    TweenManager::Log(TweenLogLevel::Default, "An endless tween inside a sequence plays one loop");
    tween->loops = 1;
  }
  tween->parent = this;
  tween->paused = false;
  // The end grows to cover the whole child: at 1, with a delay of 0.5 and 2 loops of 2 seconds, it
  // reaches 5.5. An endless child would make it infinite, hence the single loop above.
  double length = tween->delay + tween->FullDuration();
  endTime = std::max(endTime, at + length);
  Entry entry;
  entry.at = at;
  entry.tween = std::move(tween);
  auto pos = std::upper_bound(entries.begin(), entries.end(), at, [](double t, const Entry& e) { return t < e.at; });
  entries.insert(pos, std::move(entry));
  duration = static_cast<float>(endTime);
}

void SequenceCore::AddCallback(double at, Action<> callback) {
  Entry entry;
  entry.at = at;
  entry.callback = std::move(callback);
  // upper_bound places it behind entries with the same time, so playing forward it fires after a
  // tween added earlier at that time.
  auto pos = std::upper_bound(entries.begin(), entries.end(), at, [](double t, const Entry& e) { return t < e.at; });
  entries.insert(pos, std::move(entry));
}

void SequenceCore::MoveChild(TweenCore& child, double at, double sequenceTime) {
  if (!child.active) return;
  if (child.TargetLost() && TweenManager::Settings().safeMode) {
    TweenManager::Log(TweenLogLevel::Verbose, "Tween in a sequence killed: its target was destroyed");
    child.Abandon();
    return;
  }
  double t = sequenceTime - at - child.delay;
  // An unreached child stays untouched, so it reads its start value only when the sequence gets to
  // it. Once started, it is clamped to 0 instead and returns to that value on the way back.
  if (!child.started && t < 0.0) return;
  t = std::clamp(t, 0.0, child.FullDuration());
  if (child.started && t == child.position) return;
  child.updated = true;
  child.Goto(t);
}

void SequenceCore::ApplyLoopTime(double loopTime) {
  double time = loopTime;
  if (duration > 0.0f && (curve || ease != Ease::Linear)) {
    time = static_cast<double>(EasedShare(static_cast<float>(loopTime / duration))) * duration;
  }
  // Equal times count as forward, so a callback at 0 fires on the first step. Going backwards,
  // entries run in reverse: of two tweens on one property, the earlier then has the last word.
  const bool forward = time >= lastApplied_;
  lastApplied_ = time;
  const std::size_t n = entries.size();
  for (std::size_t k = 0; k < n && active; ++k) {
    Entry& e = entries[forward ? k : n - 1 - k];
    if (e.tween) {
      MoveChild(*e.tween, e.at, time);
    } else if (forward && !e.fired && time >= e.at) {
      e.fired = true;
      Action<> cb = e.callback;
      // Guarded separately, because an exception reaching the guard in Goto would kill the whole
      // sequence.
      Guard("sequence callback", [&] { cb(); });
    } else if (!forward && e.fired && time < e.at) {
      e.fired = false;  // passed backwards (a restart or a yoyo): fires again next time
    }
  }
}

void SequenceCore::KillChildren(bool quietly) {
  for (auto& e : entries) {
    if (!e.tween) continue;
    if (quietly) {
      e.tween->Abandon();
    } else {
      e.tween->Kill(false);
    }
  }
}

}  // namespace engine::detail
