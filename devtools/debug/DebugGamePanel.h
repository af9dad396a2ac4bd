#pragma once
// DebugGamePanel: a panel of debug controls that hides itself when it starts unless
// the debug switch is on. It decides once: a panel that started before the switch
// went on stays hidden in its scene.

#include "engine/core/Behaviour.h"

namespace devtools {

class DebugGamePanel : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace devtools
