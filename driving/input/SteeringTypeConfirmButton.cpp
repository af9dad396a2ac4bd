#include "driving/input/SteeringTypeConfirmButton.h"

#include <string>

#include "driving/car/Car.h"
#include "driving/input/SteeringTypeToggle.h"
#include "economy/analytics/AnalyticsManager.h"

namespace driving {

void SteeringTypeConfirmButton::Confirm() {
  const int type = SteeringTypeToggle::GetSteeringTypeIndex();
  economy::AnalyticsManager::Log("LogScreen", "SteeringSelect_" + std::to_string(type));
  if (Car* car = Car::player.Get()) car->ChangeSteering(type);
}

}  // namespace driving
