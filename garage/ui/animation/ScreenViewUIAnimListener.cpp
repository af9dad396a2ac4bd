/*
 * Starts animations each time the screen view raises its shown event. The subscription lasts while
 * the component is enabled, and OnShown either plays the group or builds a new sequence of timed
 * callbacks.
 */
#include "garage/ui/animation/ScreenViewUIAnimListener.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "garage/views/ScreenView.h"

namespace garage {

void ScreenViewUIAnimListener::Awake() {
  if (!_screenView) _screenView = GetComponent<ScreenView>();
}

void ScreenViewUIAnimListener::OnEnable() {
  if (_screenView) _screenView->shown += engine::Action<>::Bind(this, &ScreenViewUIAnimListener::OnShown);
}

void ScreenViewUIAnimListener::OnDisable() {
  if (_screenView) _screenView->shown -= engine::Action<>::Bind(this, &ScreenViewUIAnimListener::OnShown);
}

void ScreenViewUIAnimListener::OnShown() {
  if (_animGroup) {
    _animGroup->PlayForward();
    return;
  }
  // Drops callbacks still pending from an earlier showing, which would otherwise start their
  // animations a second time.
  if (_sequence) _sequence.Kill();
  _sequence = engine::Tweens::NewSequence();
  _sequence.SetTimeScale(_sequenceTimescale);
  // With delays 0.5 and 0.3, the second item waiting, _delayBetween 0.2 and a timescale of 2, the
  // items start at 0.25 s and 0.5 s. Waiting adds only that fixed gap; the length of the previous
  // animation does not count.
  for (const AnimItem& item : _uIAnimations) {
    _sequence.AppendInterval(item.delay);
    if (item.waitPrevious) _sequence.AppendInterval(_delayBetween);
    engine::Ref<UIAnimation> animation = item.uIAnimation;
    _sequence.AppendCallback([animation] {
      if (animation) animation->PlayForward();
    });
  }
}

void ScreenViewUIAnimListener::AddAnimation(UIAnimation* uIAnimationItem, bool waitPrevious) {
  _uIAnimations.push_back(AnimItem{uIAnimationItem, waitPrevious, 0.0f});
}

void ScreenViewUIAnimListener::EditorFill() {
  _uIAnimations.clear();
  for (UIAnimation* animation : GetComponentsInChildren<UIAnimation>(true)) AddAnimation(animation, false);
}

}  // namespace garage
