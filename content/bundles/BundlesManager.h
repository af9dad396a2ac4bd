#pragma once
// BundlesManager: the framework bundles of the project (the settings "AssetBundlesSettings"),
// prepared at start-up when the bundle storage is on: bundles every scene needs load for
// the first transition, bundles tied to scenes become scene offers, and bundles marked
// for it download in the background, one at a time, once the start scene is gone.

#include <functional>
#include <memory>

#include "content/bundles/BundlesSettingsData.h"
#include "content/bundles/ManagedBundle.h"

namespace engine {
class RectTransform;
}

namespace content {

class BundlesManager {
 public:
  static constexpr int localizedBundle = 0;
  static constexpr int nonLocalizedBundle = 1;

  // The settings (read once per run) when the bundle storage is on; null when it is off.
  static BundlesSettingsData* Init();
  static BundlesSettingsData* settings();
  // The framework's start-up hook.
  static void StaticAwake();

  static std::shared_ptr<ManagedBundle> GetBundle(int index);
  static std::shared_ptr<ManagedBundle> GetBundle(const std::string& postfix);
  static int CountBundles();
  static void LoadForNextScene(int index, ManagedBundle::Receiver callback);
  static void LoadAsync(int index, ManagedBundle::Receiver callback);
  static void UpdateAndReloadAllBundles();
  static void ReloadAllBundlesAndScene(const platform::AssetBundleManifest* manifest);
  static void ReloadAllBundlesAndScene();
  static void PrepareLoaders(const platform::AssetBundleManifest* manifest);
  static void PrepareNext(ManagedBundle::Bundle ignored);
  // Adds "Update bundles" to a diagnostics panel.
  static void AddReloadBundlesToHiddenMenu(engine::RectTransform* parent);
};

}  // namespace content
