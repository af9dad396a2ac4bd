/*
 * Moves and tints the mark to match the new state, then tells the listeners, so a handler that
 * looks at the mark already finds it redrawn.
 */
#include "framework/ui/ChangeToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace framework {

ChangeToggle::ChangeToggle(engine::Image* background, engine::Text* label, engine::Toggle* toggle)
    : background(background), label(label), toggle(toggle) {}

void ChangeToggle::OnChange(bool isOn) {
  // Without a mark the drawing is skipped, but the event below is still raised.
  if (engine::Image* mark = background.Get()) {
    if (engine::RectTransform* rect = mark->rectTransform()) {
      if (isOn) {
        rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(0.5f, 1.0f));
      } else {
        rect->SetAnchors(engine::Vector2(0.5f, 0.0f), engine::Vector2(1.0f, 1.0f));
      }
    }
    mark->SetColor(isOn ? kOnColor : kOffColor);
  }
  OnChangeEvent.Invoke(this, isOn);
}

}  // namespace framework
