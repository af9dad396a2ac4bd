/*
 * Wraps the motion supplied by subclasses in a fixed order of kill, prepare event, logic and done
 * event. Animated plays raise the done event from the tween's completion, immediate ones directly.
 */
#include "garage/ui/animation/UIAnimActionBase.h"

#include "engine/core/Ref.h"

namespace garage {

void UIAnimActionBase::KillTween() {
  if (!_tween) return;
  _tween.Kill();
  _tween.Reset();
}

engine::Tween UIAnimActionBase::PlayForward() {
  KillTween();
  OnPreparePlayForward.Invoke();
  _tween = PlayForwardLogic();
  if (_tween) {
    // The tween may complete after the step is gone, so the callback tests a Ref instead of using
    // a bare this.
    _tween.OnComplete([self = engine::Ref<UIAnimActionBase>(this)] {
      if (self) self->OnForwardDone.Invoke();
    });
  }
  // Set after the logic, so prepare handlers still read the previous direction here; in the
  // immediate plays they read the new one.
  _forwardNow = true;
  return _tween;
}

engine::Tween UIAnimActionBase::PlayBack() {
  KillTween();
  OnPreparePlayBack.Invoke();
  _tween = PlayBackLogic();
  if (_tween) {
    _tween.OnComplete([self = engine::Ref<UIAnimActionBase>(this)] {
      if (self) self->OnBackDone.Invoke();
    });
  }
  _forwardNow = false;
  return _tween;
}

void UIAnimActionBase::PlayForwardImmediate() {
  KillTween();
  _forwardNow = true;
  OnPreparePlayForwardImmediate.Invoke();
  PlayForwardImmediateLogic();
  OnForwardDone.Invoke();
}

void UIAnimActionBase::PlayBackImmediate() {
  KillTween();
  _forwardNow = false;
  OnPreparePlayBackImmediate.Invoke();
  PlayBackImmediateLogic();
  OnBackDone.Invoke();
}

}  // namespace garage
