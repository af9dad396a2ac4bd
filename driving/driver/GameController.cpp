#include "driving/driver/GameController.h"

#include "driving/car/Car.h"

namespace driving {

void GameController::Init(Car* car) { _car = car; }

Car* GameController::BoundCar() const { return _car.Get(); }

}  // namespace driving
