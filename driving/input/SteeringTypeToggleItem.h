#pragma once
// SteeringTypeToggleItem: one steering type's entry on the steering-type panel; its
// frame shows while the type is the chosen one.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace driving {

class SteeringTypeToggleItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _selectFrame;

  void Select();
  void Deselect();
};

}  // namespace driving
