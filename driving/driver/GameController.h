#pragma once
// GameController: the map scene's binding of the player car to the scene's
// cameras and driver figure. The traffic hands it every player car it spawns.
// When a ride starts playing, the car's driver is put back into the seat and the
// follow camera stops following; when the car crashes, its driver turns into a
// ragdoll, is thrown forward out of the car, and the follow camera follows the
// crash camera's target (the thrown driver's pelvis).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace driving {

class Car;
class DeathPathFollower;
class SmoothFollowScript;

class GameController : public engine::Behaviour {
 public:
  engine::Ref<SmoothFollowScript> _smoothFollowScript;
  engine::Ref<DeathPathFollower> _deathPathFollower;

  // Binds a spawned player car.
  void Init(Car* car);
  // The car bound last; empty before the first spawn or once it is destroyed.
  Car* BoundCar() const;

  void Car_OnPlay(Car* car);
  void Car_OnCrashed(Car* car);

 private:
  engine::Ref<Car> _car;
};

}  // namespace driving
