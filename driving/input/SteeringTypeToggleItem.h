#pragma once
// SteeringTypeToggleItem: one steering type's button on the steering-type panel
// (one of the game's buttons, timed in real time as the panel shows during the
// pause); the panel binds its tap to its own type. Its frame shows while the type
// is the chosen one.

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace engine {
class Image;
}

namespace driving {

class SteeringTypeToggleItem : public garage::UIButtonBase {
 public:
  SteeringTypeToggleItem() { ignoreTimeScale = true; }

  engine::Ref<engine::Image> _selectFrame;

  void Select();
  void Deselect();

 protected:
  // What a tap does is bound by the panel (OnButtonPressed).
  void ButtonPressed() override {}
};

}  // namespace driving
