#pragma once
// DeathPathFollower: the crash camera's target. Each frame it stands where the
// driver figure's pelvis is, when its car has a driver seat with a figure.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace driving {

class Car;

class DeathPathFollower : public engine::Behaviour {
 public:
  engine::Ref<Car> _car;

  void Init(Car* car);

  void Update() override;
};

}  // namespace driving
