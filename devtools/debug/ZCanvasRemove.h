#pragma once
// ZCanvasRemove: the key Z collapses its object (scale 0) and the next Z restores it.

#include "engine/core/Behaviour.h"

namespace devtools {

class ZCanvasRemove : public engine::Behaviour {
 public:
  void Update() override;
};

// A component that does nothing (kept for scenes that carry it).
class NewBehaviourScript : public engine::Behaviour {};

}  // namespace devtools
