#pragma once
// SteeringTypeConfirmButton: the steering-type panel's confirm button. Confirm
// (bound to the button) reports the chosen type to analytics ("LogScreen" with
// "SteeringSelect_<type>") and hands it to the player car, which resumes the ride
// with that type's steering panel.

#include "engine/core/Behaviour.h"

namespace driving {

class SteeringTypeConfirmButton : public engine::Behaviour {
 public:
  void Confirm();
};

}  // namespace driving
