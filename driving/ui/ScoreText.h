#pragma once
// How the ride's numbers are written on the HUD and the results panel.

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"

namespace driving::scoretext {

// To one decimal, as a number: times 10 rounded (halves to even), divided by 10, so
// 60.94 reads "60.9" and 4.04 reads "4".
inline std::string OneDecimal(float value) {
  const int tenths = engine::Mathf::RoundToInt(value * 10.0f);
  const int magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
  return text;
}

// Always with one decimal: 1 reads "1.0".
inline std::string Fixed1(float value) {
  const long long tenths = std::llround(static_cast<double>(value) * 10.0);
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

}  // namespace driving::scoretext
