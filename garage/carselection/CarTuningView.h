#pragma once
// CarTuningView: the tuning screen's listener of the garage view's shown event; it
// does nothing of its own.

#include "engine/core/Behaviour.h"

namespace garage {

class CarTuningView : public engine::Behaviour {
 public:
  void OnShown() {}
};

}  // namespace garage
