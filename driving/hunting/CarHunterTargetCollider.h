#pragma once
// CarHunterTargetCollider: marks a collider of the hunt target car; the player car
// asks it which target a contact touched.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace driving {

class CarHunterTarget;

class CarHunterTargetCollider : public engine::Behaviour {
 public:
  engine::Ref<driving::CarHunterTarget> _carHunterTarget;

  driving::CarHunterTarget* CarHunterTarget() const { return _carHunterTarget.Get(); }
};

}  // namespace driving
