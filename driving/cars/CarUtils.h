#pragma once
// CarUtils: ownership, rent and free-ride answers for a car.

#include "driving/cars/CarConfig.h"
#include "engine/core/TimeSpan.h"

namespace driving {

class CarUtils {
 public:
  // True for a present config with an id; otherwise logs "Provided CarConfig is null or empty.".
  static bool ValidateCarConfig(const CarConfig* config);
  // Ads-unlocked cars: enough ads watched (the integer under the car id reaches the
  // price); others: free, or the integer under the car id is above 0.
  static bool IsCarPurchased(const CarConfig* config);
  // True while the rent store holds a running rent under the car's rent key; the second
  // form also gives the time left (zero without a rent) and is true only when it is above zero.
  static bool IsCarRented(const CarConfig* config);
  static bool IsCarRented(const CarConfig* config, engine::TimeSpan& timeLeft);
  // True while the integer under car id + "_freeRoll" is 0.
  static bool IsFreeRollAllowed(const CarConfig* config);
  static void IncrementFreeRollUsage(const CarConfig* config);
};

}  // namespace driving
