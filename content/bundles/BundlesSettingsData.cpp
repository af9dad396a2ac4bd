/*
 * Puts in two default bundles and then lets JSON values overwrite the defaults. A bundle's place
 * in the list is its number, so the order of the constructor's calls and of the JSON array both
 * matter.
 */
#include "content/bundles/BundlesSettingsData.h"

#include "engine/core/JsonReader.h"

namespace content {

BundlesSettingsData::BundlesSettingsData() {
  bundles.push_back(std::make_shared<ManagedBundle>(PathInfo(".locale", false), true));
  bundles.push_back(std::make_shared<ManagedBundle>(PathInfo("nonlanguage.locale", false), false));
}

void from_json(const nlohmann::json& j, BundlesSettingsData& settings) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "AssetBundlesSettings is not an object", nullptr);
  engine::JsonReader::ReadNumber(j, "manifest_state", settings.manifest_state, "AssetBundlesSettings");
  engine::JsonReader::ReadNumber(j, "update_manifest_delay", settings.update_manifest_delay, "AssetBundlesSettings");
  engine::JsonReader::ReadNumber(j, "debug_mode", settings.debug_mode, "AssetBundlesSettings");
  engine::JsonReader::ReadNumber(j, "wait_network_for_sounds", settings.wait_network_for_sounds, "AssetBundlesSettings");
  settings.global_bundle_storage_alernativePath =
      j.value("global_bundle_storage_alernativePath", settings.global_bundle_storage_alernativePath);
  if (auto it = j.find("bundles"); it != j.end() && it->is_array()) {
    engine::JsonReader::RequireAtMost(it->size(), 64, "bundles");
    // A JSON array replaces the default bundles as a whole and is not merged with them, so an
    // empty array leaves no bundles. The limit of 64 is checked before this clear.
    settings.bundles.clear();
    for (const auto& item : *it) {
      auto bundle = std::make_shared<ManagedBundle>();
      from_json(item, *bundle);
      settings.bundles.push_back(std::move(bundle));
    }
  }
}

}  // namespace content
