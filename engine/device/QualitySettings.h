#pragma once
// QualitySettings: the graphics quality levels, lowest first. The renderer reads the
// current level; the game's settings screens step through the names.

#include <string>
#include <vector>

namespace engine {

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
};

}  // namespace engine
