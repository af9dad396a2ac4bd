#pragma once
// GameCompletePanel: the in-ride notice that a hunt is complete, with the name of
// the car it unlocked. It fades in, stays 3 s of game time and fades out; it hides at
// once when it wakes.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}
namespace garage {
class PanelHolder;
}

namespace driving {

class CarHunterSO;

class GameCompletePanel : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 3.0f;

  engine::Ref<garage::PanelHolder> _panelHolder;
  engine::Ref<engine::Text> _textCarName;
  engine::Ref<engine::Text> _textName;

  void Show(const CarHunterSO* target);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Tween hide_;
};

}  // namespace driving
