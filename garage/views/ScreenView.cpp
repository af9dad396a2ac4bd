/*
 * Moves a view through Hidden, Showing, Shown and Hiding, and raises an event at each step.
 * Subclasses do the visible work in the Internal methods. Show and Hide leave the end to
 * OnShowComplete and OnHideComplete, while the immediate forms finish within the call.
 */
#include "garage/views/ScreenView.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace garage {

void ScreenView::Show() {
  if (m_toggleState == ToggleState::Shown || m_toggleState == ToggleState::Showing) return;
  m_completeAfterShow = false;
  ShowInternal();
  m_toggleState = ToggleState::Showing;
  gameObject()->SetActive(true);
  showing.Invoke();
  // A completion run inside ShowInternal would be overwritten by Showing above, so it waits until
  // the state is set and `showing` has been raised.
  if (m_completeAfterShow) {
    m_completeAfterShow = false;
    OnShowComplete();
  }
}

void ScreenView::Hide() {
  engine::Debug::LogDebug(engine::Str(ToString(m_toggleState), " (", gameObject()->Name(), ")"));
  if (m_toggleState == ToggleState::Hidden || m_toggleState == ToggleState::Hiding) return;
  m_completeAfterHide = false;
  HideInternal();
  m_toggleState = ToggleState::Hiding;
  hiding.Invoke();
  if (m_completeAfterHide) {
    m_completeAfterHide = false;
    OnHideComplete();
  }
}

void ScreenView::ShowImmediately() {
  if (m_toggleState == ToggleState::Shown) return;
  // A show already under way has raised `showing`, so it is not raised twice.
  if (m_toggleState != ToggleState::Showing) {
    m_toggleState = ToggleState::Showing;
    gameObject()->SetActive(true);
    showing.Invoke();
  }
  ShowImmediatelyInternal();
  m_toggleState = ToggleState::Shown;
  OnShowCompleteInternal();
  shown.Invoke();
}

void ScreenView::HideImmediately() {
  if (m_toggleState == ToggleState::Hidden) return;
  if (m_toggleState != ToggleState::Hiding) {
    m_toggleState = ToggleState::Hiding;
    hiding.Invoke();
  }
  HideImmediatelyInternal();
  OnHideComplete();
}

void ScreenView::OnShowComplete() {
  m_toggleState = ToggleState::Shown;
  OnShowCompleteInternal();
  shown.Invoke();
}

void ScreenView::OnHideComplete() {
  m_toggleState = ToggleState::Hidden;
  OnHideCompleteInternal();
  // The object goes inactive before `hidden` is raised, so listeners find the view already put
  // away.
  gameObject()->SetActive(false);
  hidden.Invoke();
}

}  // namespace garage
