#pragma once
// WYNSettings: the project settings of this run. The first use loads the data asset
// "ProjectSettings" (defaults when it is missing; a malformed asset is logged and
// the defaults are used), then sets the start-up switch from static_awake_initialization.

#include "framework/settings/WYNSettingsData.h"

namespace engine {
class RectTransform;
}

namespace framework {

class ChangeToggle;

class WYNSettings {
 public:
  static constexpr const char* kResourcePath = "ProjectSettings";

  // Loaded once per run; the bundle manifest may replace available_languages.
  static WYNSettingsData& Settings();
  // Whether the framework asset bundles are on.
  static bool AllowedAssetBundles();

  // The hidden menu's "Unlock progress" switch: in memory only, off at every launch.
  static bool isUnlockedProgress();
  // The framework settings' own hidden-menu control (Utility): the toggle "Unlock progress".
  static void AddUnlockProgressToHiddenMenu(engine::RectTransform* row);
  static void ToggleUnlockProgressInHiddenMenu(ChangeToggle* toggle, bool on);
};

}  // namespace framework
