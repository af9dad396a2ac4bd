/*
 * Holds the single running tween and clears it when stopped or completed.
 */
#include "garage/ui/widgets/ValueAnimation.h"

#include "engine/core/Ref.h"

namespace garage {

void ValueAnimation::StopAnimation() {
  if (!m_animationTween) return;
  m_animationTween.Kill();
  m_animationTween.Reset();
}

void ValueAnimation::CompleteAnimation() {
  if (!m_animationTween) return;
  // A copy, because the completion resets m_animationTween while Complete runs.
  engine::Tween running = m_animationTween;
  running.Complete();
}

void ValueAnimation::Run(engine::Tween tween, engine::Action<> onComplete) {
  const long long run = ++m_run;
  m_animationTween = tween;
  tween.OnComplete([self = engine::Ref<ValueAnimation>(this), run, onComplete] {
    // A completion from run 3 must not clear the tween of run 4.
    if (self && self->m_run == run) self->m_animationTween.Reset();
    if (onComplete) onComplete();
  });
}

}  // namespace garage
