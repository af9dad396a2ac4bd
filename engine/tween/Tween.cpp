/*
 * Forwards each call on a tween handle to the core it shares with its copies, doing nothing when
 * the handle is empty. Setters return the handle for chaining. Delay and loops are locked once the
 * tween has started or is nested, whereas ease, callbacks, clock and time scale can be set later
 * too. Kill, Complete, Pause and Play treat nested tweens apart, since the outer sequence drives
 * them.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Loops and delay are part of a tween's place on a timeline: fixed once it started or was nested.
bool Shapeable(const detail::TweenCore* core, const char* setting) {
  // An empty or dead tween is refused silently; only the started or nested case is logged.
  if (!core || !core->active) return false;
  if (core->started || core->Nested()) {
    detail::TweenManager::Log(TweenLogLevel::Default, Str("Tween ", setting, " ignored: the tween has started or is nested"));
    return false;
  }
  return true;
}
}  // namespace

int Tween::CompletedLoops() const {
  // Without a duration there is nothing to divide by, so the answer is 1 once complete and 0
  // before.
  if (!core_ || core_->duration <= 0.0f) return core_ && core_->complete ? 1 : 0;
  // Position runs across all loops: 2.5 with a duration of 1 gives 2.
  return static_cast<int>(std::floor(core_->position / core_->duration));
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // Drops a curve set through the other overload, so it cannot outlive the switch to a named
    // ease.
    core_->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (core_) core_->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Shapeable(core_.get(), "SetDelay")) core_->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Shapeable(core_.get(), "SetLoops")) {
    // Any negative count is stored as -1, and 0 becomes a single play.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (core_) core_->timeScale = scale > 0.0f ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
  if (core_) core_->clock = clock;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (core_) {
    core_->target = target;
    // The life token is taken together with the pointer, and a null target clears both.
    core_->targetLife = target ? target->LifeToken() : nullptr;
  }
  return *this;
}

// Each callback slot holds one action, so setting it again replaces the earlier one.
Tween& Tween::OnStart(Action<> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(Action<> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Action<> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(Action<> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // A nested tween can still be killed, but the request to complete it first is ignored.
  if (core_) core_->Kill(complete && !core_->Nested());
}

void Tween::Complete() {
  if (core_ && !core_->Nested()) core_->CompleteNow();
}

void Tween::Pause() {
  if (core_ && core_->active && !core_->Nested()) core_->paused = true;
}

void Tween::Play() {
  if (core_ && core_->active && !core_->Nested()) core_->paused = false;
}

}  // namespace engine
