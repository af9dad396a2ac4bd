/*
 * Int and Float share one path: a value inside the range is returned as stored, and anything else
 * is logged and overwritten before the default is returned. The default itself is not checked, so
 * callers must pass one that lies between min and max.
 */
#include "framework/settings/StoredSetting.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace framework {
namespace {

template <typename T>
void LogReset(std::string_view key, T stored, T min, T max, T defaultValue) {
  engine::Debug::LogWarning(engine::Str("Settings: the stored \"", key, "\" ", stored, " is outside ", min, " to ", max,
                                        "; reset to ", defaultValue));
}

}  // namespace

int StoredSetting::Int(std::string_view key, int min, int max, int defaultValue) {
  if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
  const int stored = engine::PlayerPrefs::GetInt(key, defaultValue);
  // Both bounds count as valid: with -1 to 3, a stored 3 is returned and a stored 4 is reset.
  if (stored >= min && stored <= max) return stored;
  LogReset(key, stored, min, max, defaultValue);
  engine::PlayerPrefs::SetInt(key, defaultValue);
  return defaultValue;
}

float StoredSetting::Float(std::string_view key, float min, float max, float defaultValue) {
  if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
  const float stored = engine::PlayerPrefs::GetFloat(key, defaultValue);
  if (stored >= min && stored <= max) return stored;  // false for NaN
  LogReset(key, stored, min, max, defaultValue);
  engine::PlayerPrefs::SetFloat(key, defaultValue);
  return defaultValue;
}

}  // namespace framework
