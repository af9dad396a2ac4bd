#pragma once
// SpecsTuningData: the stages of a car's four upgrade lines on the spec screen, in the
// order power, brakes, top speed, handling. Stage 0 is the car's base value; stage i
// applies upgrade entry i - 1 of its line.

#include <cstdint>

namespace garage {

struct SpecsTuningData {
  std::uint8_t powerIndex = 0;
  std::uint8_t brakesIndex = 0;
  std::uint8_t maxSpeedIndex = 0;
  std::uint8_t handlingIndex = 0;

  friend bool operator==(const SpecsTuningData&, const SpecsTuningData&) = default;
};

}  // namespace garage
