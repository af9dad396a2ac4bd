/*
 * Keeps the level names, the current level and the shadow choices in one state object for the run.
 * The level is an index into the names; SetQualityLevel and SetNames both clamp it, which needs a
 * list with at least one name.
 */
#include "engine/device/QualitySettings.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

struct QualityState {
  std::vector<std::string> names{"Low", "Medium", "High"};
  int level = 2;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::High;
};

QualityState& S() { return RunState<QualityState>(); }

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return S().names; }
int QualitySettings::Count() { return static_cast<int>(S().names.size()); }
int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // With three levels, 7 becomes 2 and -1 becomes 0.
  S().level = std::clamp(level, 0, Count() - 1);
}

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) {
    Debug::LogError("QualitySettings: a project needs at least one quality level");
    return;
  }
  auto& s = S();
  s.names = std::move(names);
  // Clamped after the new names are in place, since Count reads them: level 2 with two new names
  // becomes 1.
  s.level = std::clamp(s.level, 0, Count() - 1);
}

ShadowQuality QualitySettings::Shadows() { return S().shadows; }
void QualitySettings::SetShadows(ShadowQuality shadows) { S().shadows = shadows; }
ShadowResolution QualitySettings::GetShadowResolution() { return S().shadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution resolution) { S().shadowResolution = resolution; }

}  // namespace engine
