#pragma once
// GameInformPanel: the short in-ride notice of the hunt's progress, "2/3" keys. It
// fades in, stays 3 s of game time and fades out; it hides at once when it wakes.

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

class GameInformPanel : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 3.0f;

  // The one that woke last.
  static GameInformPanel* Instance();

  engine::Ref<garage::PanelHolder> _panelHolder;
  engine::Ref<engine::Text> _textCount;
  engine::Ref<engine::Text> _textName;

  void Show(CarHunterSO& target);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Tween hide_;
};

}  // namespace driving
