/*
 * Follows the chain from car to seat, figure and pelvis anew on each update and copies the pelvis
 * position to its own transform. Where a link is null, the transform stays at its last place.
 */
#include "driving/camera/DeathPathFollower.h"

#include "driving/car/Car.h"
#include "driving/driver/CarDriverController.h"
#include "driving/driver/RiderAnimationController.h"
#include "engine/core/Transform.h"

namespace driving {

void DeathPathFollower::Init(Car* car) { _car = car; }

void DeathPathFollower::Update() {
  Car* car = _car.Get();
  CarDriverController* seat = car ? car->CarDriverController() : nullptr;
  RiderAnimationController* figure = seat ? seat->RiderAnimationController() : nullptr;
  engine::Transform* pelvis = figure ? figure->Bip001Pelvis() : nullptr;
  if (pelvis) transform()->SetPosition(pelvis->Position());
}

}  // namespace driving
