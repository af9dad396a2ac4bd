#pragma once
// PanelHolder: a panel that fades in and out through the canvas group on its object,
// in 1 s of real time (so it also works while the game is paused). Show and Hide
// stop a fade that is still running before they start theirs.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace garage {

class PanelHolder : public engine::Behaviour {
 public:
  static constexpr float kFadeTime = 1.0f;

  engine::Ref<engine::CanvasGroup> _canvasGroup;  // taken from its own object when not set
  engine::Event<> OnStartShow;
  engine::Event<> OnShown;
  engine::Event<> OnStartHide;
  engine::Event<> OnHidden;

  // Activates its object first when switchActiveGO; interactive at once.
  void Show(bool switchActiveGO);
  // Immediate: alpha 0 and nothing else (no events). Otherwise non-interactive at once,
  // faded out, then its object deactivated when switchActiveGO.
  void Hide(bool immediate, bool switchActiveGO);

  void Awake() override;

 private:
  void StopFade();

  engine::Tween m_fade;
};

}  // namespace garage
