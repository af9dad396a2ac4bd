#pragma once
// QualitySettings: the graphics quality levels, lowest first. The renderer reads the
// current level; the game's settings screens step through the names.

#include <string>
#include <vector>

namespace engine {

// Which real-time shadows cameras may draw.
enum class ShadowQuality : int { Disable = 0, HardOnly = 1, All = 2 };
// The size of shadow maps, lowest first.
enum class ShadowResolution : int { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

class QualitySettings {
 public:
  // "Low", "Medium", "High" unless set otherwise; the level starts at the highest.
  static const std::vector<std::string>& Names();
  static int Count();
  static int GetQualityLevel();
  // Clamped into the levels. Our renderer has no setting that needs a restart, so
  // the level takes effect at once with or without the expensive changes.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // The project's levels (at least one name); the current level is clamped into them.
  static void SetNames(std::vector<std::string> names);

  // Real-time shadows and their map size for the run (All and High to begin with).
  // Our renderer draws no real-time shadow maps yet: the values are kept for the
  // renderer to come and read back by the game's settings.
  static ShadowQuality Shadows();
  static void SetShadows(ShadowQuality shadows);
  static ShadowResolution GetShadowResolution();
  // Values outside the named ones are kept as given.
  static void SetShadowResolution(ShadowResolution resolution);
};

}  // namespace engine
