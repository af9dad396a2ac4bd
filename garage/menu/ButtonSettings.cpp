/*
 * Ties a fade to a view's shown and hidden events for as long as this component is enabled.
 */
#include "garage/menu/ButtonSettings.h"

#include "garage/ui/widgets/CanvasGroupAnimation.h"
#include "garage/views/ScreenView.h"

namespace garage {

using Handler = engine::Action<>;

void ButtonSettings::OnEnable() {
  // Enabling only subscribes: a show or hide that happened while disabled is not made up for, and
  // the fade waits for the next event.
  if (!_screenView) return;
  _screenView->shown += Handler::Bind(this, &ButtonSettings::OnShown);
  _screenView->hidden += Handler::Bind(this, &ButtonSettings::OnHidden);
}

void ButtonSettings::OnDisable() {
  if (!_screenView) return;
  _screenView->shown -= Handler::Bind(this, &ButtonSettings::OnShown);
  _screenView->hidden -= Handler::Bind(this, &ButtonSettings::OnHidden);
}

void ButtonSettings::OnShown() {
  if (_canvasGroupAnimation) {
    // The duration is read at each event, so a changed m_animationTime applies from the next fade.
    _canvasGroupAnimation->SetFillAmount(1.0f, _canvasGroupAnimation->m_animationTime, engine::Ease::InOutSine);
  }
}

void ButtonSettings::OnHidden() {
  if (_canvasGroupAnimation) {
    _canvasGroupAnimation->SetFillAmount(0.0f, _canvasGroupAnimation->m_animationTime, engine::Ease::InOutSine);
  }
}

}  // namespace garage
