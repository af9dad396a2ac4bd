#pragma once
// MirrorFloor: a reflective floor that devices with little memory (4999 MB or
// less) go without; it switches its own object off when it starts there and logs
// the memory size either way.

#include "engine/core/Behaviour.h"

namespace driving {

class MirrorFloor : public engine::Behaviour {
 public:
  static constexpr int kLeastMemoryMb = 5000;

  void Start() override;
};

}  // namespace driving
