#pragma once
// ReactOnDragCanvasScreenView: a canvas view that fades away while the player drags
// (the garage's orbit drag feeds HandleInput) and fades back m_showAfterFadeDelay
// seconds of game time after the drag that started the fade.

#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "garage/views/CanvasScreenView.h"

namespace garage {

class ReactOnDragCanvasScreenView : public CanvasScreenView {
 public:
  float m_showAfterFadeDelay = 1.0f;

  // The drag's delta is not used.
  void HandleInput(engine::Vector2 delta);

 private:
  engine::Tween m_delayTween;
};

}  // namespace garage
