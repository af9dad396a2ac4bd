/*
 * Both overloads end in the longer one, which stops the running fade first, then either sets the
 * alpha at once or hands a tween to Run.
 */
#include "garage/ui/widgets/CanvasGroupAnimation.h"

#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace garage {

void CanvasGroupAnimation::SetFillAmount(float value) {
  SetFillAmount(value, m_animationTime, engine::Ease::InOutSine);
}

void CanvasGroupAnimation::SetFillAmount(float value, float time, engine::Ease ease) {
  StopAnimation();
  engine::CanvasGroup* target = m_group.Get();
  if (!target) return;
  // Clamped before the comparison, so asking for 1.5 on a fully opaque group counts as no change.
  value = engine::Mathf::Clamp01(value);
  if (value == target->Alpha()) return;
  if (time <= 0.0f) {
    target->SetAlpha(value);
    UpdateRaycasts();
    return;
  }
  Run(engine::Tweens::Fade(target, value, time).SetEase(ease), [self = engine::Ref<CanvasGroupAnimation>(this)] {
    if (!self) return;
    // Updated before Finished, so listeners see the final raycast state.
    self->UpdateRaycasts();
    self->Finished.Invoke();
  });
}

void CanvasGroupAnimation::UpdateRaycasts() {
  if (m_toggleBlockRaycasts && m_group) m_group->SetBlocksRaycasts(m_group->Alpha() > 0.0f);
}

}  // namespace garage
