/*
 * Passes show and hide requests on to the screen view, and does nothing without one.
 */
#include "quests/ui/TutorialPopupView.h"

#include "garage/views/ScreenView.h"

namespace quests {

void TutorialPopupView::Show() {
  if (_canvasScreenView) _canvasScreenView->Show();
}

void TutorialPopupView::Hide() {
  if (_canvasScreenView) _canvasScreenView->Hide();
}

}  // namespace quests
