/*
 * Subscribes to the listed views from Start until OnDestroy, and hides or shows one other view in
 * answer to their transitions.
 */
#include "garage/views/ScreenViewHider.h"

#include "garage/views/ScreenView.h"

namespace garage {

using Handler = engine::Action<>;

void ScreenViewHider::Start() {
  for (const auto& view : _screenViewHiders) {
    if (!view) continue;
    view->showing += Handler::Bind(this, &ScreenViewHider::OnShowing);
    view->hiding += Handler::Bind(this, &ScreenViewHider::OnHiding);
  }
}

void ScreenViewHider::OnDestroy() {
  for (const auto& view : _screenViewHiders) {
    if (!view) continue;
    view->showing -= Handler::Bind(this, &ScreenViewHider::OnShowing);
    view->hiding -= Handler::Bind(this, &ScreenViewHider::OnHiding);
  }
}

void ScreenViewHider::OnShowing() {
  if (_current) _current->Hide();
}

void ScreenViewHider::OnHiding() {
  for (const auto& view : _screenViewHiders) {
    // The view that raised `hiding` already has the state Hiding, so it does not count itself as
    // still shown here.
    if (view && view->state() == ToggleState::Shown) return;
  }
  if (_current) _current->Show();
}

}  // namespace garage
