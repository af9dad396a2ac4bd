#pragma once
// GameController: the map scene's binding of the player car to the scene's
// cameras and driver figure. The traffic hands it every player car it spawns;
// the follow and crash cameras and the driver figure bind to that car as they
// come into the scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace driving {

class Car;

class GameController : public engine::Behaviour {
 public:
  // Binds a spawned player car.
  void Init(Car* car);
  // The car bound last; empty before the first spawn or once it is destroyed.
  Car* BoundCar() const;

 private:
  engine::Ref<Car> _car;
};

}  // namespace driving
