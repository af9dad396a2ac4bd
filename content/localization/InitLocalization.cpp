#include "content/localization/InitLocalization.h"

#include <memory>

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/AwakeStatic.h"

namespace content {

void InitLocalization::Init() {
  framework::AwakeStatic::Done();
  // With bundle storage on, the bundles' own storage starts the localization.
  if (framework::WYNSettings::Settings().asset_bundle_storage_enabled) return;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Languages::Language::None);
}

}  // namespace content
