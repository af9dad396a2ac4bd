/*
 * Derives the version number and folder from one custom value: 12 gives 12 and "12".
 */
#include "framework/settings/WYNSettingsData.h"

#include "economy/store/ConstSettings.h"

namespace framework {

std::uint32_t WYNSettingsData::global_assets_version() const {
  if (custom_global_assets_version == kUnsetAssetsVersion) return 1;
  if (custom_global_assets_version == 0) return economy::ConstSettings::GetVersionNumber();
  return custom_global_assets_version;
}

std::string WYNSettingsData::global_assets_version_folder() const {
  // Tested before the conversion, because global_assets_version answers 1 here and would produce a
  // folder named "1".
  if (custom_global_assets_version == kUnsetAssetsVersion) return {};
  return std::to_string(global_assets_version());
}

}  // namespace framework
