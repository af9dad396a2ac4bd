#pragma once
// SpeedMetric: the player's speed unit (preference "speedUnits": 0 metric, 1
// imperial) and the conversions used wherever speeds and distances are shown.
// Speeds come in km/h.

#include "engine/core/Event.h"

namespace economy {

class SpeedMetric {
 public:
  static constexpr const char* SpeedUnit = "speedUnits";
  static constexpr float KmphToMph = 1.609344f;

  // Raised by SetSpeedUnit with the new unit.
  static engine::Event<int> UpdateUnit;

  // Whether the player has chosen a unit at least once.
  static bool IsMetricSelected();
  // The stored unit, 0 when none was chosen.
  static int GetSpeedUnit();
  // Stores the unit (the store is not saved here) and raises UpdateUnit.
  static void SetSpeedUnit(int value);

  static float ConvertMeterToFeet(float meters) { return meters * 3.28084f; }
  static float ConvertMeterToMile(float meters) { return meters * 0.000621371f; }
  static float ConvertMeterToKilometer(float meters) { return meters / 1000.0f; }

  // The speed in the stored unit: unchanged in metric, km/h / 1.609344 in imperial.
  static float GetSpeedBySpeedUnits(float kmh);
  // The same, rounded to the nearest whole number, halves to even.
  static int GetRoundedSpeedBySpeedUnits(float kmh);
};

}  // namespace economy
