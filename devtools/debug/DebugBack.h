#pragma once
// DebugBack: its button goes back to the menu through the game's scene loader.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace devtools {

class DebugBack : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;

  void Start() override;
};

}  // namespace devtools
