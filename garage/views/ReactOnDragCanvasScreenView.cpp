/*
 * Fades the view out on a drag and schedules its return.
 */
#include "garage/views/ReactOnDragCanvasScreenView.h"

#include "engine/tween/Tweens.h"

namespace garage {

void ReactOnDragCanvasScreenView::HandleInput(engine::Vector2 /*delta*/) {
  // Drags during the fade out are ignored, so they do not push the return back.
  if (!IsActiveAndEnabled() || m_fadingOut) return;
  if (m_delayTween.IsActive()) m_delayTween.Kill();
  m_delayTween = engine::Tweens::DelayedCall(
      m_showAfterFadeDelay,
      [self = engine::Ref<ReactOnDragCanvasScreenView>(this)] {
        if (!self) return;
        self->m_delayTween.Reset();
        self->FadeIn();
      },
      false);
  FadeOut();
}

}  // namespace garage
