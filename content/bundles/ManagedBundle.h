#pragma once
// ManagedBundle: one configured framework bundle: its path, version folder (and so its
// cache version), the scenes that need it, and, at run time, its loader and the bundle
// in memory. As a scene offer it loads itself for a transition to a scene that needs it
// and unloads itself, when asked to, on the way to one that does not.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/bundles/LoadAssetBundle.h"
#include "content/bundles/PathInfo.h"
#include "content/scenes/wyn/ISceneOffer.h"

namespace platform {
class AssetBundleManifest;
}

namespace content {

class ManagedBundle : public wyn::ISceneOffer, public std::enable_shared_from_this<ManagedBundle> {
 public:
  using Bundle = LoadAssetBundle::Bundle;
  using Receiver = LoadAssetBundle::Receiver;
  static constexpr const char* globalVersionFolder = "gvf";
  static constexpr int kEndlessAttempts = 2147483647;

  ManagedBundle() = default;
  ManagedBundle(PathInfo path_, bool localized_) : path(std::move(path_)), localized(localized_) {}

  // Settings.
  PathInfo path;
  std::string versionFolder = globalVersionFolder;
  int allowRestartAfterErrorAttemts = 3;
  std::vector<std::string> dependentScenesArray;
  bool dependentAllScenes = false;
  bool localized = false;
  bool awakePrepare = false;
  bool unloadOnOtherScenes = false;
  // Run time.
  Bundle bundle;
  std::shared_ptr<LoadAssetBundle> loader;
  std::vector<Receiver> eachLoad;

  bool isLoaded() const { return bundle != nullptr; }
  const Bundle& loadedBundle() const { return bundle; }
  float progress() const;
  std::string name() const;
  bool isAllowedRestartAfterError() const { return allowRestartAfterErrorAttemts != 0; }
  bool isInfinityAttemptsRestartAfterError() const { return allowRestartAfterErrorAttemts == kEndlessAttempts; }

  std::shared_ptr<LoadAssetBundle> PrepareLoader(const std::string& url);
  std::shared_ptr<wyn::ILoadable> GetLoader() { return PrepareLoader({}); }
  ManagedBundle& OnComplete(Receiver callback) { return OnNextLoad(std::move(callback)); }
  ManagedBundle& OnNextLoad(Receiver callback);
  ManagedBundle& Unsubscripted(const Receiver&) { return *this; }
  ManagedBundle& OnEachLoad(Receiver callback);
  ManagedBundle& WaitNetworkReachable(bool wait);
  ManagedBundle& AllowUpdateApp(bool allow);
  ManagedBundle& AllowRestartAfterError(bool allow);
  ManagedBundle& AllowRestartAfterError(int attempts);
  platform::Hash128 GetHash();
  ManagedBundle& SetHash(const platform::Hash128& hash);
  ManagedBundle& SetHash(const platform::AssetBundleManifest* manifest);
  ManagedBundle& SetTargetLang(Languages::Language language);
  bool IsCached();
  bool IsCached(Languages::Language language, const platform::Hash128& hash);
  std::string GetURL(Languages::Language language) const;

  void LoadForNextScene();
  void LoadAsync();
  void LoadOnZeroScene();
  void Unload(bool unloadAllLoadedObjects);
  void AbortLoad();
  void Dispose();
  // The bundle's picture of that name; false (and none) when not loaded or absent.
  bool TryLoadAsset(const std::string& assetName, std::shared_ptr<engine::Texture2D>& out) const;
  void InitDependentLogic();
  bool IsNeedPrepareLoad();
  std::string ToString() const;

  // ISceneOffer
  bool IsEmpty() override { return dependentAllScenes || dependentScenesArray.empty(); }
  bool IsValid() override { return true; }
  int priority() const override { return 500; }
  wyn::OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::vector<std::string> ScenesList() override { return dependentScenesArray; }
  std::string OfferScene() override { return name(); }

  friend bool operator==(const ManagedBundle& a, const ManagedBundle& b) { return a.path == b.path; }

 private:
  void InitHash();
  void OnBundleLoaded(Bundle loaded);
  void PrepareLoadAction(const std::string& mode);
  bool Needs(const std::string& scene) const;
};

void from_json(const nlohmann::json& j, ManagedBundle& bundle);

}  // namespace content
