/*
 * Show and Hide each replace the fade held in m_fade, switch the group's input at once and report
 * the end from the tween's completion. Without a canvas group neither fades nor raises events,
 * though Show may still activate the object.
 */
#include "garage/ui/widgets/PanelHolder.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace garage {

void PanelHolder::Awake() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void PanelHolder::StopFade() {
  if (m_fade.IsActive()) m_fade.Kill();
  m_fade.Reset();
}

void PanelHolder::Show(bool switchActiveGO) {
  StopFade();
  if (switchActiveGO) gameObject()->SetActive(true);
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
  m_fade = engine::Tweens::Fade(group, 1.0f, kFadeTime).SetClock(engine::TweenClock::Unscaled);
  m_fade.OnComplete([self = engine::Ref<PanelHolder>(this)] {
    if (self) self->OnShown.Invoke();
  });
  // Raised once m_fade is set, so a listener that calls Hide here stops this fade properly.
  OnStartShow.Invoke();
}

void PanelHolder::Hide(bool immediate, bool switchActiveGO) {
  StopFade();
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  if (immediate) {
    group->SetAlpha(0.0f);
    return;
  }
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  m_fade = engine::Tweens::Fade(group, 0.0f, kFadeTime).SetClock(engine::TweenClock::Unscaled);
  m_fade.OnComplete([self = engine::Ref<PanelHolder>(this), switchActiveGO] {
    if (!self) return;
    // Listeners run before the object is deactivated.
    self->OnHidden.Invoke();
    if (switchActiveGO) self->gameObject()->SetActive(false);
  });
  OnStartHide.Invoke();
}

}  // namespace garage
