#pragma once
// UIAnimActionBase: one small animation step on an interface element (scale in, fade,
// fill, slide, shake, type a text...). A kind supplies its end and start states and
// the tweens that move between them; the base keeps one tween at a time (each play
// kills the previous one without its completion) and raises the step's events:
//
//   PlayForward: OnPreparePlayForward, then the kind's tween; OnForwardDone when it
//                ends (nothing when the kind starts no tween)
//   PlayBack:    OnPreparePlayBack, then the kind's tween; OnBackDone when it ends
//   PlayForwardImmediate / PlayBackImmediate: the prepare event, the state, the done
//                event, all at once
//
// Steps are listed in a UIAnimation, whose sequence drives their tweens.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "garage/ui/animation/IUIAnimation.h"

namespace garage {

class UIAnimActionBase : public engine::Behaviour, public IUIAnimation {
 public:
  engine::Event<> OnPreparePlayForwardImmediate;
  engine::Event<> OnPreparePlayBackImmediate;
  engine::Event<> OnPreparePlayForward;
  engine::Event<> OnPreparePlayBack;
  engine::Event<> OnForwardDone;
  engine::Event<> OnBackDone;

  // The step's base length in seconds.
  float _duration = 1.0f;

  float Duration() const { return _duration; }
  const engine::Tween& Tween() const { return _tween; }
  void SetTween(engine::Tween tween) { _tween = std::move(tween); }
  // The direction of the last play, animated or immediate.
  bool IsForwardNow() const { return _forwardNow; }

  // Kills the running tween without its completion.
  void KillTween();

  engine::Tween PlayForward() override;
  engine::Tween PlayBack() override;
  void PlayForwardImmediate() override;
  void PlayBackImmediate() override;

 protected:
  // The end state, set at once.
  virtual void PlayForwardImmediateLogic() = 0;
  // The start state, set at once.
  virtual void PlayBackImmediateLogic() = 0;
  // The tween towards the end state, or an empty one.
  virtual engine::Tween PlayForwardLogic() = 0;
  // The tween towards the start state, or an empty one.
  virtual engine::Tween PlayBackLogic() = 0;

  engine::Tween _tween;
  bool _forwardNow = false;
};

}  // namespace garage
