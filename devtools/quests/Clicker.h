#pragma once
// Clicker: raises OnClick in every frame in which the primary pointer button went down.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace devtools {

class Clicker : public engine::Behaviour {
 public:
  engine::Event<> OnClick;

  void Update() override;
};

}  // namespace devtools
