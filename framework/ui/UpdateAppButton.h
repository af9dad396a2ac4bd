#pragma once
// UpdateAppButton: a retired update button; it hides itself as it wakes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace framework {

class UpdateAppButton : public engine::Behaviour {
 public:
  void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace framework
