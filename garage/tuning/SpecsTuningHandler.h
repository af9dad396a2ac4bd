#pragma once
// SpecsTuningHandler: the garage's spec-upgrade screen. What the ride needs of it
// is here now: the tuned value of an upgrade line and the RuntimeCarStats a tuning
// record gives; the screen itself comes with the garage.

#include <cstdint>

#include "driving/cars/CarModification.h"
#include "driving/cars/CarResource.h"
#include "driving/cars/CarTuningSaveData.h"

namespace garage {

class SpecsTuningHandler {
 public:
  // The base value at stage 0, without a table or without an entry at that position;
  // otherwise upgrade entry stage - 1 of the kind alone, applied to the base (stages
  // do not accumulate).
  static float EvaluateTunedValue(const driving::CarModificationConfig* modifications, driving::CarModificationType type,
                                  float baseValue, std::uint8_t stage);

  // The stats a ride uses for the record's current stages; handling is always 0.
  static driving::RuntimeCarStats EvaluateStats(const driving::CarResource& car, const driving::CarTuningSaveData& record);
  // The stats of the car as the player tuned it: its saved record (the tuning cache's,
  // or the default record without a cache).
  static driving::RuntimeCarStats SavedStats(const driving::CarResource& car);
};

}  // namespace garage
