#pragma once
// StoredSetting: a player setting read from the preference store within its range.
// A stored value outside the range (a steering type of -7, a volume of 40 or NaN) is
// logged as a warning and reset to the default, in the store too, so the game never
// runs on it and never saves it back. A missing key answers the default and writes
// nothing.
//
//   int steering = framework::StoredSetting::Int("steeringType", -1, 3, 1);

#include <string_view>

namespace framework {

class StoredSetting {
 public:
  StoredSetting() = delete;

  static int Int(std::string_view key, int min, int max, int defaultValue);
  static float Float(std::string_view key, float min, float max, float defaultValue);
};

}  // namespace framework
