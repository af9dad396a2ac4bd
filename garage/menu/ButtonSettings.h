#pragma once
// ButtonSettings: an element that fades in with a view and out with it (the settings
// button over the main view): to 1 when the view has been shown, to 0 when it has
// been hidden, over the animation's own time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace garage {

class CanvasGroupAnimation;
class ScreenView;

class ButtonSettings : public engine::Behaviour {
 public:
  engine::Ref<ScreenView> _screenView;
  engine::Ref<CanvasGroupAnimation> _canvasGroupAnimation;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShown();
  void OnHidden();
};

}  // namespace garage
