#pragma once
// UIAnimScaleWithCurve: a retired scale step that scenes may still carry; it does
// nothing when it starts or on any frame.

#include "engine/core/Behaviour.h"

namespace garage {

class UIAnimScaleWithCurve : public engine::Behaviour {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace garage
