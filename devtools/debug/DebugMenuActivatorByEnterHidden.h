#pragma once
// DebugMenuActivatorByEnterHidden: turns the testers' debug switch on in the first
// frame it sees the hidden diagnostics menu open in this run.

#include "engine/core/Behaviour.h"

namespace devtools {

class DebugMenuActivatorByEnterHidden : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace devtools
