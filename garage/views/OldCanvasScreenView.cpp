/*
 * Shows and hides a single canvas by fading its group's alpha. ScreenView drives the Internal
 * methods; ShowInternal and HideInternal start a fade whose end calls OnShowComplete or
 * OnHideComplete, and these come back here to settle interaction and the canvas. All fades share
 * m_canvasTween, which is killed before a new fade starts or an alpha is set.
 */
#include "garage/views/OldCanvasScreenView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace garage {

void OldCanvasScreenView::Awake() { SetState(!m_disableOnAwake); }

void OldCanvasScreenView::KillTween() {
  if (m_canvasTween.IsActive()) m_canvasTween.Kill();
}

void OldCanvasScreenView::SetInteractive(bool on) {
  if (!m_canvasGroup) return;
  m_canvasGroup->SetBlocksRaycasts(on);
  m_canvasGroup->SetInteractable(on);
}

void OldCanvasScreenView::EnableCanvas(bool on) {
  if (m_canvas) m_canvas->SetEnabled(on);
}

void OldCanvasScreenView::Fade(float alpha, float delay, bool showing) {
  if (!m_canvasGroup) {
    // Nothing to fade: complete at once.
    if (showing) {
      CompleteAfterShow();
    } else {
      CompleteAfterHide();
    }
    return;
  }
  engine::Ref<OldCanvasScreenView> self(this);
  m_canvasTween = engine::Tweens::Fade(m_canvasGroup.Get(), alpha, m_animationTime)
                      .SetDelay(delay)
                      .SetEase(engine::Ease::InOutSine)
                      .OnComplete([self, showing] {
                        // The view may be destroyed before its fade ends.
                        if (!self) return;
                        if (showing) {
                          self->OnShowComplete();
                        } else {
                          self->OnHideComplete();
                        }
                      });
}

void OldCanvasScreenView::SetState(bool shown) {
  KillTween();
  m_canvasTween.Reset();
  if (m_canvasGroup) m_canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
  m_toggleState = shown ? ToggleState::Shown : ToggleState::Hidden;
  EnableCanvas(shown);
  SetInteractive(shown);
}

void OldCanvasScreenView::ShowInternal() {
  KillTween();
  // The canvas goes on before the fade starts, or the fade would run unseen.
  EnableCanvas(true);
  Fade(1.0f, m_delayOnShow, true);
}

// Interaction comes back in OnShowCompleteInternal, which ScreenView::ShowImmediately calls next.
void OldCanvasScreenView::ShowImmediatelyInternal() {
  KillTween();
  EnableCanvas(true);
  if (m_canvasGroup) m_canvasGroup->SetAlpha(1.0f);
}

void OldCanvasScreenView::HideInternal() {
  // Input stops with the request, not at the end of the delay and fade.
  SetInteractive(false);
  KillTween();
  Fade(0.0f, m_delayOnHide, false);
}

void OldCanvasScreenView::HideImmediatelyInternal() {
  SetInteractive(false);
  KillTween();
  EnableCanvas(false);
  if (m_canvasGroup) m_canvasGroup->SetAlpha(0.0f);
}

void OldCanvasScreenView::OnShowCompleteInternal() {
  m_canvasTween.Reset();
  SetInteractive(true);
}

void OldCanvasScreenView::OnHideCompleteInternal() {
  m_canvasTween.Reset();
  // Only now, with the fade over, can the canvas go off without cutting it short.
  EnableCanvas(false);
}

}  // namespace garage
