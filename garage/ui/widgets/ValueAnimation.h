#pragma once
// ValueAnimation: what the value animators share (CanvasGroupAnimation,
// GraphicFadeAnimation, GraphicColorAnimation, SliderFillAnimation,
// ImageFillAnimation): one running tween at a time, which every new request stops
// first (killed, without its completion), and a completion that clears the running
// tween before anything else happens.

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace garage {

class ValueAnimation : public engine::Behaviour {
 public:
  static constexpr float kDefaultTime = 0.35f;

  bool isAnimating() const { return static_cast<bool>(m_animationTween); }
  // Kills the running tween without its completion.
  void StopAnimation();
  // Jumps the running tween to its end, which runs its completion.
  void CompleteAnimation();

 protected:
  // Keeps the tween as the running one; at its end the running tween is cleared, then
  // `onComplete` runs.
  void Run(engine::Tween tween, engine::Action<> onComplete = {});

  engine::Tween m_animationTween;

 private:
  long long m_run = 0;  // tells the running tween's completion from an older one's
};

}  // namespace garage
