/*
 * Builds a new sequence from _animItems for each play and returns it, so a caller can nest it in a
 * longer one. Every play and immediate form goes through Abort first, because a sequence still
 * running would go on changing the same elements.
 */
#include "garage/ui/animation/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

void UIAnimation::Abort() {
  if (!_sequence) return;
  _sequence.Kill();
  _sequence.Reset();
}

engine::Tween UIAnimation::PlayForward() {
  Abort();
  _sequence = engine::Tweens::NewSequence();
  _sequence.SetTimeScale(_sequenceTimescale).SetClock(engine::TweenClock::Unscaled);
  for (const AnimItem& item : _animItems) {
    UIAnimActionBase* step = item.uIAnimActionBase.Get();
    if (!step) continue;
    // Every step is asked for its tween while the sequence is built, so whatever a step does
    // directly in this call happens before any delay has passed.
    engine::Tween tween = step->PlayForward();
    // Added ahead of the tween so that an appended step starts after it: behind 1 s of steps, a
    // waiting item with delay 0.3 starts at 1.3 s.
    _sequence.AppendInterval(item.delay);
    if (item.waitPrevious) {
      _sequence.Append(tween);
    } else {
      _sequence.Join(tween);
    }
  }
  return _sequence;
}

engine::Tween UIAnimation::PlayBack() {
  Abort();
  _sequence = engine::Tweens::NewSequence();
  _sequence.SetClock(engine::TweenClock::Unscaled);
  for (auto it = _animItems.rbegin(); it != _animItems.rend(); ++it) {
    UIAnimActionBase* step = it->uIAnimActionBase.Get();
    if (!step) continue;
    engine::Tween tween = step->PlayBack();
    // The flag now refers to the item listed after this one. With A (no wait) and B (wait),
    // forward runs A then B, but back appends B and joins A to it, so both start together.
    if (it->waitPrevious) {
      _sequence.Append(tween);
    } else {
      _sequence.Join(tween);
    }
  }
  return _sequence;
}

void UIAnimation::PlayForwardImmediate() {
  Abort();
  for (const AnimItem& item : _animItems) {
    if (UIAnimActionBase* step = item.uIAnimActionBase.Get()) step->PlayForwardImmediate();
  }
}

void UIAnimation::PlayBackImmediate() {
  Abort();
  for (const AnimItem& item : _animItems) {
    if (UIAnimActionBase* step = item.uIAnimActionBase.Get()) step->PlayBackImmediate();
  }
}

void UIAnimation::AddAnimation(UIAnimActionBase* uIAnimation, bool waitPrevious, float delay) {
  _animItems.push_back(AnimItem{uIAnimation, waitPrevious, delay});
}

void UIAnimation::EditorFillArray() {
  // Refilling discards waits and delays set by hand.
  _animItems.clear();
  for (UIAnimActionBase* step : GetComponentsInChildren<UIAnimActionBase>(true)) AddAnimation(step, true, 0.0f);
}

void UIAnimation::Awake() {
  if (_hideOnWake) PlayBackImmediate();
}

void UIAnimation::OnEnable() {
  if (_playWhenEnabled) PlayForward();
}

}  // namespace garage
