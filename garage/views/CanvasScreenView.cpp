/*
 * Carries out a screen view's showing and hiding on a list of canvas entries. ScreenView calls
 * ShowInternal or HideInternal, which start a fade per entry; the first entry's fade reports back
 * through OnShowComplete or OnHideComplete, and their Internal parts settle interaction and
 * canvases. FadeIn and FadeOut use the same entries and tweens but track their progress in
 * m_fadingIn and m_fadingOut. An entry holds one tween, so the old one is killed before a new fade
 * starts or an alpha is set.
 */
#include "garage/views/CanvasScreenView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace garage {

void CanvasScreenView::Awake() {
  if (m_disableOnAwake) SetState(false);
}

void CanvasScreenView::Switch(CanvasEntry& entry, bool on) {
  if (!entry.canToggleCanvas) return;
  if (entry.canvas) {
    entry.canvas->SetEnabled(on);
  } else if (entry.canvasGroup) {
    entry.canvasGroup->gameObject()->SetActive(on);
  }
}

void CanvasScreenView::Kill(CanvasEntry& entry) {
  if (entry.animationTween.IsActive()) entry.animationTween.Kill();
}

void CanvasScreenView::SetInteractive(CanvasEntry& entry, bool on) {
  if (!entry.canvasGroup) return;
  entry.canvasGroup->SetBlocksRaycasts(on);
  entry.canvasGroup->SetInteractable(on);
}

engine::Tween CanvasScreenView::Fade(CanvasEntry& entry, float alpha, float time, float delay) {
  if (!entry.canvasGroup) return {};
  return engine::Tweens::Fade(entry.canvasGroup.Get(), alpha, time).SetDelay(delay).SetEase(engine::Ease::InOutSine);
}

float CanvasScreenView::FirstAlpha() const {
  // With no alpha to read, 0 makes FadeIn take the full m_animationTime and FadeOut no time.
  if (m_entries.empty() || !m_entries.front().canvasGroup) return 0.0f;
  return m_entries.front().canvasGroup->Alpha();
}

// Sets the state directly, without raising any of the view's events.
void CanvasScreenView::SetState(bool shown) {
  m_toggleState = shown ? ToggleState::Shown : ToggleState::Hidden;
  for (CanvasEntry& entry : m_entries) {
    // A fade left running would overwrite the alpha set below.
    Kill(entry);
    entry.animationTween.Reset();
    if (entry.canvasGroup) entry.canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    Switch(entry, shown);
    SetInteractive(entry, shown);
  }
  gameObject()->SetActive(shown);
}

void CanvasScreenView::ShowInternal() {
  if (m_entries.empty()) {
    CompleteAfterShow();
    return;
  }
  engine::Ref<CanvasScreenView> self(this);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    CanvasEntry& entry = m_entries[i];
    Switch(entry, true);
    Kill(entry);
    entry.animationTween = Fade(entry, 1.0f, m_animationTime, m_delayOnShow);
    // One completion is enough for the view; with every entry reporting, OnShowComplete would run
    // once per entry.
    if (i == 0) {
      entry.animationTween.OnComplete([self] {
        if (self) self->OnShowComplete();
      });
    }
  }
  // Without a group to fade, the first entry cannot complete the show.
  if (!m_entries.front().animationTween) CompleteAfterShow();
}

// Interaction is not restored here: ScreenView::ShowImmediately calls OnShowCompleteInternal right
// after, which does it and resets the tweens.
void CanvasScreenView::ShowImmediatelyInternal() {
  for (CanvasEntry& entry : m_entries) {
    Switch(entry, true);
    Kill(entry);
    if (entry.canvasGroup) entry.canvasGroup->SetAlpha(1.0f);
  }
}

void CanvasScreenView::HideInternal() {
  if (m_entries.empty()) {
    CompleteAfterHide();
    return;
  }
  engine::Ref<CanvasScreenView> self(this);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    CanvasEntry& entry = m_entries[i];
    Kill(entry);
    entry.animationTween = Fade(entry, 0.0f, m_animationTime, m_delayOnHide);
    // Input stops at once, while switching the canvas off waits for OnHideCompleteInternal so that
    // the fade can be seen.
    SetInteractive(entry, false);
    if (i == 0) {
      entry.animationTween.OnComplete([self] {
        if (self) self->OnHideComplete();
      });
    }
  }
  if (!m_entries.front().animationTween) CompleteAfterHide();
}

void CanvasScreenView::HideImmediatelyInternal() {
  for (CanvasEntry& entry : m_entries) {
    Switch(entry, false);
    Kill(entry);
    if (entry.canvasGroup) entry.canvasGroup->SetAlpha(0.0f);
    SetInteractive(entry, false);
  }
}

void CanvasScreenView::OnShowCompleteInternal() {
  for (CanvasEntry& entry : m_entries) {
    SetInteractive(entry, true);
    entry.animationTween.Reset();
  }
}

void CanvasScreenView::OnHideCompleteInternal() {
  for (CanvasEntry& entry : m_entries) {
    Switch(entry, false);
    entry.animationTween.Reset();
  }
}

// With a first alpha of 0.25 and an m_animationTime of 0.4, the fade takes 0.3 seconds.
void CanvasScreenView::FadeIn() { FadeInInternal((1.0f - FirstAlpha()) * m_animationTime); }

void CanvasScreenView::FadeInInternal(float time) {
  if (m_entries.empty()) return;
  m_fadingIn = true;
  engine::Ref<CanvasScreenView> self(this);
  for (CanvasEntry& entry : m_entries) {
    bool live;
    // The canvas decides if there is one, otherwise the group; an entry with neither counts as
    // live but gets no tween.
    if (entry.canvas) {
      live = entry.canvas->IsActiveAndEnabled();
    } else {
      live = !entry.canvasGroup || entry.canvasGroup->IsActiveAndEnabled();
    }
    if (!live) continue;
    Kill(entry);
    entry.animationTween = Fade(entry, 1.0f, time, m_delayOnShow);
    if (entry.animationTween) {
      entry.animationTween.OnKill([self] {
        if (self) self->m_fadingIn = false;
      });
    }
  }
  engine::Tween& first = m_entries.front().animationTween;
  // Without an active first fade nothing would call OnFadeInComplete, so the flag is lowered at
  // once.
  if (first.IsActive()) {
    first.OnComplete([self] {
      if (self) self->OnFadeInComplete();
    });
  } else {
    m_fadingIn = false;
  }
}

void CanvasScreenView::OnFadeInComplete() {
  // Goes straight to the internal step, since OnShowComplete would also set the state and raise
  // `shown`.
  OnShowCompleteInternal();
  m_fadingIn = false;
}

void CanvasScreenView::FadeOut() { FadeOutInternal(FirstAlpha() * m_animationTime); }

void CanvasScreenView::FadeOutInternal(float time) {
  if (m_entries.empty()) return;
  m_fadingOut = true;
  engine::Ref<CanvasScreenView> self(this);
  for (CanvasEntry& entry : m_entries) {
    Kill(entry);
    entry.animationTween = Fade(entry, 0.0f, time, m_delayOnShow);
    if (entry.animationTween) {
      entry.animationTween.OnKill([self] {
        if (self) self->m_fadingOut = false;
      });
    }
    SetInteractive(entry, false);
  }
  engine::Tween& first = m_entries.front().animationTween;
  if (first.IsActive()) {
    first.OnComplete([self] {
      if (self) self->OnFadeOutComplete();
    });
  } else {
    m_fadingOut = false;
  }
}

void CanvasScreenView::OnFadeOutComplete() {
  // Canvases are not switched off, so an enabled one still passes the check in FadeInInternal.
  for (CanvasEntry& entry : m_entries) entry.animationTween.Reset();
  m_fadingOut = false;
}

}  // namespace garage
