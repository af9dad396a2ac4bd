/*
 * Plays a list of animations as one panel, forward either as a sequence built in one go or as a
 * routine that starts each item when its turn comes. _sequence holds the latest forward or hide
 * sequence, and _ieSequence the routine. Going back either lets each item play back by itself or
 * runs the hide list and then snaps the items away.
 */
#include "garage/ui/animation/UIAnimationGroup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimation.h"

namespace garage {

void UIAnimationGroup::PlayForward() {
  // A previous back play leaves the hide animations at their end, so they are reset first, in both
  // modes.
  for (const AnimItemParam& item : _uIAnimParamsHide) {
    if (item.uIAnimation) item.uIAnimation->PlayBackImmediate();
  }
  if (_useRoutine) {
    PlayForwardIE();
    return;
  }
  if (_sequence) _sequence.Kill();
  _sequence = engine::Tweens::NewSequence();
  _sequence.SetTimeScale(_sequenceTimescale).SetClock(engine::TweenClock::Unscaled);
  for (const AnimItemParam& item : _uIAnimParams) {
    engine::Ref<UIAnimation> animation = item.uIAnimation;
    if (!animation) continue;
    if (item.waitPrevious) {
      // Delays count in sequence time: at time scale 2, a waiting item with delay 0.4 behind a 1 s
      // item starts at 1.4, which is 0.7 s of real time.
      _sequence.AppendInterval(item.delay);
      _sequence.Append(animation->PlayForward());
    } else if (item.delay != 0.0f) {
      // Reached while the group's sequence runs, so it plays on its own.
      _sequence.AppendInterval(item.delay);
      // The callback has no length, so a waiting item listed next follows this item's start, not
      // its end. The captured Ref is checked again because the animation may be gone by then.
      _sequence.AppendCallback([animation] {
        if (animation) animation->PlayForward();
      });
    } else {
      _sequence.Join(animation->PlayForward());
    }
  }
}

void UIAnimationGroup::PlayForward(float timeScale) {
  // The new scale is stored, so later plays without an argument use it too.
  _sequenceTimescale = timeScale;
  PlayForward();
}

void UIAnimationGroup::PlayForwardIE() {
  // Two routines at once would start the same items twice.
  if (_ieSequence) StopRoutine(_ieSequence);
  _ieSequence = StartRoutine(PlayForwardRoutine());
}

engine::Routine UIAnimationGroup::PlayForwardRoutine() {
  engine::Tween previous;
  for (std::size_t i = 0; i < _uIAnimParams.size(); ++i) {
    // Copied because the list can grow or change while the routine is suspended, which would leave
    // a reference dangling.
    const AnimItemParam item = _uIAnimParams[i];
    if (item.waitPrevious && i > 0) {
      // A named wait: a temporary awaitable holding captures is not safe with every compiler.
      const engine::WaitUntil done([previous] { return !previous.IsActive() || previous.IsComplete(); });
      co_await done;
    }
    // Delays add up from item to item: two items without waits and with delays 0.2 and 0.3 start
    // at about 0.2 s and 0.5 s.
    co_await engine::WaitForSeconds(item.delay);
    if (!item.uIAnimation) continue;
    previous = item.uIAnimation->PlayForward();
    // Replaces the scale the animation has just set on its own sequence: with 3 there and 2 here,
    // it runs at 2.
    previous.SetTimeScale(_sequenceTimescale);
  }
  // Reached once the last item has started, not finished, so IsPlaying turns false while that item
  // may still be moving.
  _ieSequence = {};
}

void UIAnimationGroup::PlayBack() {
  if (_ieSequence) StopRoutine(_ieSequence);
  // What the forward play still has pending must not run after the group went away.
  if (_sequence) _sequence.Kill();
  if (_uIAnimParamsHide.empty()) {
    for (auto it = _uIAnimParams.rbegin(); it != _uIAnimParams.rend(); ++it) {
      if (it->uIAnimation) it->uIAnimation->PlayBack();
    }
    return;
  }
  _sequence = engine::Tweens::NewSequence();
  for (const AnimItemParam& item : _uIAnimParamsHide) {
    if (item.uIAnimation) _sequence.Append(item.uIAnimation->PlayForward());
  }
  // These callbacks come after all the hide animations; snapping the items earlier would make them
  // vanish before the hide is seen.
  for (const AnimItemParam& item : _uIAnimParams) {
    engine::Ref<UIAnimation> animation = item.uIAnimation;
    _sequence.AppendCallback([animation] {
      if (animation) animation->PlayBackImmediate();
    });
  }
}

void UIAnimationGroup::PlayForwardImmediate() {
  for (const AnimItemParam& item : _uIAnimParams) {
    if (item.uIAnimation) item.uIAnimation->PlayForwardImmediate();
  }
}

void UIAnimationGroup::PlayBackImmediate() {
  for (const AnimItemParam& item : _uIAnimParams) {
    if (item.uIAnimation) item.uIAnimation->PlayBackImmediate();
  }
}

void UIAnimationGroup::HideAll() {
  for (const engine::Ref<UIAnimation>& animation : _uIAnimations) {
    if (animation) animation->PlayBack();
  }
}

void UIAnimationGroup::AddAnimation(UIAnimation* uIAnimation, bool waitPrevious, float delay) {
  _uIAnimParams.push_back(AnimItemParam{uIAnimation, waitPrevious, delay});
}

bool UIAnimationGroup::IsPlaying() const {
  if (_useRoutine) return static_cast<bool>(_ieSequence);
  return _sequence && _sequence.IsPlaying();
}

void UIAnimationGroup::EditorFill() {
  // Both lists are emptied first, or a second fill would list each animation twice.
  _uIAnimations.clear();
  _uIAnimParams.clear();
  for (UIAnimation* animation : GetComponentsInChildren<UIAnimation>(true)) {
    _uIAnimations.emplace_back(animation);
    AddAnimation(animation, true, 0.0f);
  }
}

void UIAnimationGroup::OnValidate() {
  // A filled item list is left alone, so repeated calls add nothing more. The items made here have
  // no wait or delay, so they all start together.
  if (!_uIAnimParams.empty() || _uIAnimations.empty()) return;
  for (const engine::Ref<UIAnimation>& animation : _uIAnimations) {
    AddAnimation(animation.Get(), false, 0.0f);
    engine::Debug::Log("<color=orange>parce deprecated</color>");
  }
}

void UIAnimationGroup::OnEnable() {
  if (_playAllWhenEnabled) PlayForward();
}

}  // namespace garage
