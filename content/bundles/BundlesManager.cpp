/*
 * Owns the per-run bundle settings and drives loading from them. StaticAwake reads the settings
 * and asks for the manifest, whose arrival runs PrepareLoaders; that sets up the bundles and waits
 * for the start scene to unload. PrepareNext then walks the list, with each finished load calling
 * it for the next one. The update path is separate: it refreshes the manifest, reloads the loaded
 * bundles and switches to the current scene again.
 */
#include "content/bundles/BundlesManager.h"

#include "content/bundles/MainManifest.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/AwakeStatic.h"
#include "framework/ui/CanvasConstructor.h"

namespace content {
namespace {
struct ManagerState {
  std::unique_ptr<BundlesSettingsData> settings;
  // Index of the next bundle PrepareNext will look at; it moves forward only.
  int prepareNowIndex = 0;
  bool zeroSceneWatch = false;
};
ManagerState& S() { return engine::RunState<ManagerState>(); }
}  // namespace

BundlesSettingsData* BundlesManager::Init() {
  if (!framework::WYNSettings::Settings().asset_bundle_storage_enabled) return nullptr;
  if (!S().settings) {
    auto loaded = engine::Resources::Load<BundlesSettingsData>(BundlesSettingsData::resource_path);
    // A missing asset yields default settings, which are kept, so the load is not repeated.
    S().settings = loaded ? std::make_unique<BundlesSettingsData>(*loaded) : std::make_unique<BundlesSettingsData>();
    framework::WYNDebugExtensions::SetEnabled(framework::WYNDebug::AssetBundles, S().settings->debug_mode);
  }
  return S().settings.get();
}

// Settings already read are returned without checking the switch again; while there are none, Init
// is asked on each call.
BundlesSettingsData* BundlesManager::settings() { return S().settings ? S().settings.get() : Init(); }

const BundlesSettingsData& BundlesSettingsData::Current() {
  // Stands in while the bundle storage is off, so callers can use the list without a null check.
  static const BundlesSettingsData defaults;
  const BundlesSettingsData* current = BundlesManager::settings();
  return current ? *current : defaults;
}

void BundlesManager::StaticAwake() {
  // Called before the check, so it happens whether or not bundles are allowed.
  framework::AwakeStatic::Done();
  if (!framework::WYNSettings::AllowedAssetBundles()) return;
  Init();
  MainManifest::GetManifest(&PrepareLoaders, false);
}

std::shared_ptr<ManagedBundle> BundlesManager::GetBundle(int index) {
  const auto& bundles = BundlesSettingsData::Current().bundles;
  if (index < 0 || index >= static_cast<int>(bundles.size())) return nullptr;
  return bundles[static_cast<std::size_t>(index)];
}

std::shared_ptr<ManagedBundle> BundlesManager::GetBundle(const std::string& postfix) {
  for (const auto& bundle : BundlesSettingsData::Current().bundles) {
    if (bundle->path.postfix == postfix) return bundle;
  }
  return nullptr;
}

int BundlesManager::CountBundles() { return static_cast<int>(BundlesSettingsData::Current().bundles.size()); }

void BundlesManager::LoadForNextScene(int index, ManagedBundle::Receiver callback) {
  // An index outside the list loads nothing, and the callback is then not called. Otherwise the
  // callback is registered before the load begins, so even an immediate finish would find it.
  if (auto bundle = GetBundle(index)) bundle->OnNextLoad(std::move(callback)).LoadForNextScene();
}

void BundlesManager::LoadAsync(int index, ManagedBundle::Receiver callback) {
  if (auto bundle = GetBundle(index)) bundle->OnNextLoad(std::move(callback)).LoadAsync();
}

void BundlesManager::UpdateAndReloadAllBundles() {
  // The first request passes true and updates the language list; the second passes false and
  // starts the reload, which is skipped when the manifest is null.
  MainManifest::GetManifest(&MainManifest::UpdateAvailableLanguagesList, true);
  MainManifest::GetManifest([](const platform::AssetBundleManifest* manifest) { ReloadAllBundlesAndScene(manifest); },
                            false);
}

void BundlesManager::ReloadAllBundlesAndScene(const platform::AssetBundleManifest* manifest) {
  if (manifest) ReloadAllBundlesAndScene();
}

void BundlesManager::ReloadAllBundlesAndScene() {
  for (const auto& bundle : BundlesSettingsData::Current().bundles) {
    if (!bundle->isLoaded()) continue;
    const bool all = bundle->dependentAllScenes;
    // The flag is off just for the Unload call and is then restored from the saved copy, so the
    // bundle keeps its setting.
    bundle->dependentAllScenes = false;
    bundle->Unload(false);
    bundle->dependentAllScenes = all;
    bundle->LoadForNextScene();
  }
  // Comes after the loop because LoadForNextScene asks for loads that belong to the coming scene
  // switch.
  wyn::SceneLoaderBase::SwitchToScene(wyn::SceneLoaderBase::GetCurrentSceneName(), -1.0f);
}

void BundlesManager::PrepareLoaders(const platform::AssetBundleManifest*) {
  for (const auto& bundle : BundlesSettingsData::Current().bundles) bundle->InitDependentLogic();
  // PrepareLoaders can run again in the same run; this keeps a second watcher from being added.
  if (S().zeroSceneWatch) return;
  S().zeroSceneWatch = true;
  // Held by shared pointer so that the lambda can name its own action when it unsubscribes.
  auto handler = std::make_shared<engine::Action<engine::Scene>>();
  *handler = engine::Action<engine::Scene>([handler](engine::Scene scene) {
    // Index 0 is the start scene; other scenes unloading leave the watcher in place.
    if (scene.BuildIndex() != 0) return;
    engine::SceneManager::sceneUnloaded -= *handler;
    PrepareNext(nullptr);
  });
  engine::SceneManager::sceneUnloaded += *handler;
}

void BundlesManager::PrepareNext(ManagedBundle::Bundle) {
  const auto& bundles = BundlesSettingsData::Current().bundles;
  while (S().prepareNowIndex < static_cast<int>(bundles.size())) {
    // The index advances before the load starts, so the callback goes on to the following bundle.
    // With three bundles of which 0 and 2 need loading, the first call loads 0, the second skips 1
    // and loads 2, and the third finds the index at 3 and ends.
    auto bundle = bundles[static_cast<std::size_t>(S().prepareNowIndex++)];
    if (bundle->IsNeedPrepareLoad()) {
      bundle->OnNextLoad(&PrepareNext).LoadAsync();
      return;
    }
  }
}

void BundlesManager::AddReloadBundlesToHiddenMenu(engine::RectTransform* parent) {
  framework::CanvasConstructor::AddButton(parent, "Update bundles", [] { UpdateAndReloadAllBundles(); });
}

}  // namespace content
