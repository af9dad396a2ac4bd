/*
 * Runs the daily tasks screen's fade as a small state machine. Show and Hide set a passing state,
 * listen for the end of the fade and start it; OnShown or OnHidden then settles the state. At most
 * one of the two handlers is meant to be listening, so each change of direction unsubscribes
 * first.
 */
#include "quests/ui/UIDailyQuestsMenuView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "garage/ui/widgets/CanvasGroupAnimation.h"
#include "garage/views/CanvasScreenView.h"

namespace quests {

using garage::ToggleState;

void UIDailyQuestsMenuView::Awake() {
  m_toggleState = gameObject()->ActiveSelf() ? ToggleState::Shown : ToggleState::Hidden;
}

void UIDailyQuestsMenuView::Start() {
  if (m_hideOnStart) Hide();
}

void UIDailyQuestsMenuView::OnDestroy() { Unsubscribe(); }

void UIDailyQuestsMenuView::Unsubscribe() {
  if (garage::CanvasGroupAnimation* fade = m_canvasGroupAnimation.Get()) {
    fade->Finished -= engine::Action<>::Bind(this, &UIDailyQuestsMenuView::OnShown);
    fade->Finished -= engine::Action<>::Bind(this, &UIDailyQuestsMenuView::OnHidden);
  }
}

void UIDailyQuestsMenuView::Show() {
  if (m_toggleState == ToggleState::Shown || m_toggleState == ToggleState::Showing) return;
  gameObject()->SetActive(true);
  m_toggleState = ToggleState::Showing;
  // Drops the handler of a fade out still under way; otherwise its OnHidden could answer the end
  // of this fade in and deactivate the screen.
  Unsubscribe();
  garage::CanvasGroupAnimation* fade = m_canvasGroupAnimation.Get();
  if (fade) fade->Finished += engine::Action<>::Bind(this, &UIDailyQuestsMenuView::OnShown);
  if (fade) fade->SetFillAmount(1.0f);
  if (_canvasScreenView) _canvasScreenView->Show();
  // Without a fade (or at the alpha already) nothing finishes later.
  if (m_toggleState == ToggleState::Showing && (!fade || !fade->group() || fade->group()->Alpha() >= 1.0f)) OnShown();
}

void UIDailyQuestsMenuView::Hide() {
  if (m_toggleState == ToggleState::Hidden || m_toggleState == ToggleState::Hiding) return;
  m_toggleState = ToggleState::Hiding;
  Unsubscribe();
  garage::CanvasGroupAnimation* fade = m_canvasGroupAnimation.Get();
  if (fade) fade->Finished += engine::Action<>::Bind(this, &UIDailyQuestsMenuView::OnHidden);
  if (fade) fade->SetFillAmount(0.0f);
  if (_canvasScreenView) _canvasScreenView->Hide();
  // The state is tested again because the calls above may already have led to OnHidden. With no
  // fade or group, or with alpha at 0, it settles here rather than waiting for an event.
  if (m_toggleState == ToggleState::Hiding && (!fade || !fade->group() || fade->group()->Alpha() <= 0.0f)) OnHidden();
}

void UIDailyQuestsMenuView::OnShown() {
  Unsubscribe();
  m_toggleState = ToggleState::Shown;
}

void UIDailyQuestsMenuView::OnHidden() {
  Unsubscribe();
  m_toggleState = ToggleState::Hidden;
  gameObject()->SetActive(false);
}

}  // namespace quests
