#pragma once
// BundlesSettingsData: the framework bundles' settings, the data asset
// "AssetBundlesSettings" (assets/AssetBundlesSettings.json; a missing key keeps the
// default). Bundle 0 holds one language's sounds (".locale" after the language), bundle
// 1 the sounds every language shares ("nonlanguage.locale").

#include <cstdint>
#include <string>
#include <vector>

#include "content/bundles/ManagedBundle.h"
#include "content/bundles/ManifestLogic.h"

namespace content {

struct BundlesSettingsData {
  static constexpr const char* resource_path = "AssetBundlesSettings";

  ManifestLogic manifest_state = ManifestLogic::Disabled;
  std::int32_t update_manifest_delay = 7;
  bool debug_mode = false;
  bool wait_network_for_sounds = false;
  std::string global_bundle_storage_alernativePath;
  std::vector<std::shared_ptr<ManagedBundle>> bundles;

  BundlesSettingsData();
  // The settings of this run: BundlesManager's when it has them, else the defaults.
  static const BundlesSettingsData& Current();
};

void from_json(const nlohmann::json& j, BundlesSettingsData& settings);

}  // namespace content
