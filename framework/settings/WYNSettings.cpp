/*
 * Settings fills a per-run slot on its first call and returns a reference to that same object
 * afterwards, so a change made through the reference is seen by later callers. The unlock switch
 * sits beside it but is independent: reading or toggling it does not load the settings.
 */
#include "framework/settings/WYNSettings.h"

#include <optional>

#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "framework/startup/AwakeStatic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasConstructor.h"

namespace framework {
namespace {

struct LoadedSettings {
  std::optional<WYNSettingsData> settings;
  bool unlockedProgress = false;
};

}  // namespace

WYNSettingsData& WYNSettings::Settings() {
  auto& loaded = engine::RunState<LoadedSettings>().settings;
  if (!loaded) {
    std::shared_ptr<WYNSettingsData> asset;
    if (engine::Resources::Exists(kResourcePath)) asset = engine::Resources::Load<WYNSettingsData>(kResourcePath);
    // The run keeps its own copy, so later changes do not reach the loaded asset.
    loaded = asset ? *asset : WYNSettingsData{};
    // Done only while loading: changing static_awake_initialization afterwards does not move the
    // switch.
    AwakeStatic::SetEnabled(loaded->static_awake_initialization);
  }
  return *loaded;
}

bool WYNSettings::AllowedAssetBundles() { return Settings().asset_bundle_storage_enabled; }

bool WYNSettings::isUnlockedProgress() { return engine::RunState<LoadedSettings>().unlockedProgress; }

void WYNSettings::AddUnlockProgressToHiddenMenu(engine::RectTransform* row) {
  CanvasConstructor::AddToggle(row, "Unlock progress", isUnlockedProgress(),
                               engine::Action<ChangeToggle*, bool>(&WYNSettings::ToggleUnlockProgressInHiddenMenu));
}

void WYNSettings::ToggleUnlockProgressInHiddenMenu(ChangeToggle*, bool on) {
  engine::RunState<LoadedSettings>().unlockedProgress = on;
}

}  // namespace framework
