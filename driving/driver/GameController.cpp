/*
 * Turns the car's play and crash events into changes of driver and camera. Init binds the
 * handlers, which then work on the car the event passes in, not on the stored one. A car without a
 * seat or figure is skipped, and so is its camera change.
 */
#include "driving/driver/GameController.h"

#include "driving/camera/DeathPathFollower.h"
#include "driving/camera/SmoothFollowScript.h"
#include "driving/car/Car.h"
#include "driving/driver/CarDriverController.h"
#include "driving/driver/RiderAnimationController.h"
#include "engine/core/Transform.h"

namespace driving {

namespace {
using CarEvent = engine::Action<Car*>;
}

void GameController::Init(Car* car) {
  if (!car) return;
  _car = car;
  if (_deathPathFollower) _deathPathFollower->Init(car);
  // Removing before adding keeps one subscription per handler when the same car is bound again.
  car->OnCrashed -= CarEvent::Bind(this, &GameController::Car_OnCrashed);
  car->OnPlay -= CarEvent::Bind(this, &GameController::Car_OnPlay);
  car->OnCrashed += CarEvent::Bind(this, &GameController::Car_OnCrashed);
  car->OnPlay += CarEvent::Bind(this, &GameController::Car_OnPlay);
}

Car* GameController::BoundCar() const { return _car.Get(); }

void GameController::Car_OnPlay(Car* car) {
  CarDriverController* seat = car ? car->CarDriverController() : nullptr;
  if (!seat) return;
  seat->ResetRagdoll();
  if (_smoothFollowScript) _smoothFollowScript->SetTarget(nullptr);
}

void GameController::Car_OnCrashed(Car* car) {
  CarDriverController* seat = car ? car->CarDriverController() : nullptr;
  RiderAnimationController* figure = seat ? seat->RiderAnimationController() : nullptr;
  if (!figure) return;
  // The ragdoll comes on before the push, because kinematic bodies don't respond to forces.
  figure->SetEnableRagdoll(true);
  figure->PushForward(5000.0f, car->transform()->Forward());
  if (_smoothFollowScript && _deathPathFollower) _smoothFollowScript->SetTarget(_deathPathFollower->transform());
}

}  // namespace driving
