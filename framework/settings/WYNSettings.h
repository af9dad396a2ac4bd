#pragma once
// WYNSettings: the project settings of this run. The first use loads the data asset
// "ProjectSettings" (defaults when it is missing; a malformed asset is logged and
// the defaults are used), then sets the start-up switch from static_awake_initialization.

#include "framework/settings/WYNSettingsData.h"

namespace framework {

class WYNSettings {
 public:
  static constexpr const char* kResourcePath = "ProjectSettings";

  // Loaded once per run; the bundle manifest may replace available_languages.
  static WYNSettingsData& Settings();
  // Whether the framework asset bundles are on.
  static bool AllowedAssetBundles();
};

}  // namespace framework
