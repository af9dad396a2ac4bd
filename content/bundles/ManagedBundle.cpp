/*
 * Carries one bundle from its settings to memory. PrepareLoader creates the loader on first need
 * and gives it a URL and a hash; the chained setters and the load calls go through it.
 * PrepareLoadAction starts the load, and OnBundleLoaded then swaps the new bundle in and drops the
 * loader, so whatever was set on the loader lasts for one load. InitDependentLogic and TryShow
 * start loads and unloads from scene changes. The object must be owned by a shared_ptr, because
 * the load callbacks and the scene offer rely on it.
 */
#include "content/bundles/ManagedBundle.h"

#include <algorithm>

#include "content/bundles/BundlesSettingsData.h"
#include "content/bundles/MainManifest.h"
#include "content/localization/LocalizationManager.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "economy/store/ConstSettings.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "platform/content/AssetBundleCache.h"

namespace content {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

namespace {
void Log(const std::string& text) { WYNDebugExtensions::Log(WYNDebug::AssetBundles, text); }
}  // namespace

// A loader takes precedence, so during a reload this is the new load's progress even if an older
// bundle is still in memory.
float ManagedBundle::progress() const {
  if (loader) return loader->progress();
  return isLoaded() ? 1.0f : 0.0f;
}

// While a loader exists its URL decides, so a language chosen with SetTargetLang shows in the
// name; without one the current language is used.
std::string ManagedBundle::name() const {
  if (loader) return platform::AssetBundleCache::FileNameOf(loader->bundle_url());
  if (localized) return Languages::NameOf(LocalizationManager::GetLanguage()) + path.postfix;
  return platform::AssetBundleCache::FileNameOf(path.postfix);
}

// The value "gvf" is a marker, replaced here by the project's global version folder; another value
// is used as the folder itself.
std::string ManagedBundle::GetURL(Languages::Language language) const {
  const std::string version = versionFolder == globalVersionFolder
                                  ? framework::WYNSettings::Settings().global_assets_version_folder()
                                  : versionFolder;
  return path.Path(language, PathInfo::StreamingAssetsPath(), PathInfo::GetPlatformFolderName(), version, true, true);
}

std::string ManagedBundle::ToString() const {
  return GetURL(localized ? LocalizationManager::GetLanguage() : Languages::Language::None);
}

// Needs `loader` to be set. With CheckHashVersion the hash comes from the manifest, possibly
// later, and the weak pointer lets a bundle destroyed in the meantime be skipped. Otherwise the
// version folder decides the version.
void ManagedBundle::InitHash() {
  const auto& settings = BundlesSettingsData::Current();
  if (BundleManifestStateExtension::HasState(settings.manifest_state, ManifestLogic::CheckHashVersion)) {
    std::weak_ptr<ManagedBundle> weak = weak_from_this();
    MainManifest::GetManifest([weak](const platform::AssetBundleManifest* manifest) {
      if (auto self = weak.lock()) self->SetHash(manifest);
    });
  } else if (versionFolder == globalVersionFolder) {
    loader->SetGlobalVersion();
  } else {
    loader->SetVersion(economy::ConstSettings::GetVersionNumber(versionFolder));
  }
}

std::shared_ptr<LoadAssetBundle> ManagedBundle::PrepareLoader(const std::string& url) {
  if (!loader) {
    // Must be assigned before InitHash: a known manifest calls back at once, and SetHash then
    // enters PrepareLoader again. Finding the loader set, that inner call does not reach InitHash
    // a second time.
    loader = std::make_shared<LoadAssetBundle>(url.empty() ? ToString() : url);
    InitHash();
  } else if (!url.empty()) {
    // A new URL may name another file, so its hash is worked out again. An empty `url` keeps the
    // current address.
    loader->SetURL(url);
    InitHash();
  }
  loader->AllowRestartAfterError(allowRestartAfterErrorAttemts);
  return loader;
}

// The receiver is held by the loader and waits until one of the load calls is made; this call
// starts nothing.
ManagedBundle& ManagedBundle::OnNextLoad(Receiver callback) {
  PrepareLoader({})->OnComplete(std::move(callback));
  return *this;
}

// Kept in the bundle object, so these receivers outlive the loader and run after each successful
// load.
ManagedBundle& ManagedBundle::OnEachLoad(Receiver callback) {
  if (callback) eachLoad.push_back(std::move(callback));
  return *this;
}

ManagedBundle& ManagedBundle::WaitNetworkReachable(bool wait) {
  PrepareLoader({})->SetWaitNetworkReachable(wait);
  return *this;
}

ManagedBundle& ManagedBundle::AllowUpdateApp(bool allow) {
  PrepareLoader({})->AllowUpdateApp(allow);
  return *this;
}

ManagedBundle& ManagedBundle::AllowRestartAfterError(bool allow) {
  PrepareLoader({})->AllowRestartAfterError(allow);
  return *this;
}

ManagedBundle& ManagedBundle::AllowRestartAfterError(int attempts) {
  PrepareLoader({})->AllowRestartAfterError(attempts);
  return *this;
}

// With CheckHashVersion this may be read before the manifest has arrived and set the hash.
platform::Hash128 ManagedBundle::GetHash() { return PrepareLoader({})->bundle_hash; }

ManagedBundle& ManagedBundle::SetHash(const platform::Hash128& hash) {
  PrepareLoader({})->SetHash(hash);
  return *this;
}

ManagedBundle& ManagedBundle::SetHash(const platform::AssetBundleManifest* manifest) {
  if (!manifest) return *this;
  auto prepared = PrepareLoader({});
  // Read after PrepareLoader, so the name comes from the loader's URL. A bundle the manifest does
  // not list keeps the loader's present hash.
  const std::string bundleName = name();
  if (const auto* entry = manifest->Find(bundleName)) {
    prepared->SetHash(entry->hash);
    prepared->SetExpected(entry->size, entry->sha256);
  }
  return *this;
}

// Applies to the coming load: once it succeeds the loader is dropped, and a later one starts from
// the current language again.
ManagedBundle& ManagedBundle::SetTargetLang(Languages::Language language) {
  PrepareLoader(GetURL(language));
  return *this;
}

// Creates a loader when there is none, unlike the overload with a language and hash, which asks
// the cache directly.
bool ManagedBundle::IsCached() {
  auto prepared = PrepareLoader({});
  const bool cached = prepared->IsCached();
  Log(std::string("Cached ") + (cached ? "True" : "False"));
  return cached;
}

bool ManagedBundle::IsCached(Languages::Language language, const platform::Hash128& hash) {
  const bool cached = platform::AssetBundleCache::IsVersionCached(GetURL(language), hash);
  Log(std::string("Cached ") + (cached ? "True" : "False"));
  return cached;
}

void ManagedBundle::PrepareLoadAction(const std::string& mode) {
  // A finished loader is still here after a failed load, since OnBundleLoaded keeps it when given
  // null. Its URL, and so the chosen language, and its waiting receivers pass to the new loader.
  if (loader && loader->isDone()) {
    // A finished load is replaced by a new one.
    const std::string url = loader->bundle_url();
    auto receivers = std::move(loader->OnLoadDone);
    loader = nullptr;
    PrepareLoader(url);
    loader->OnLoadDone = std::move(receivers);
  }
  Log("State: " + std::string(loader && loader->isDone() ? "True" : "False"));
  // The wanted bundle is already in memory, so the waiting receivers get it at once. If the name
  // differs, for example after a change of language, the load goes on and OnBundleLoaded unloads
  // the old bundle.
  if (bundle && bundle->name() == name()) {
    if (loader) {
      // The list is taken out before the calls, so a receiver may register another one without
      // disturbing the loop.
      auto receivers = std::move(loader->OnLoadDone);
      loader->OnLoadDone.clear();
      for (auto& receiver : receivers) receiver(bundle);
    }
    Log("Already loaded bundle: " + name());
    return;
  }
  auto prepared = PrepareLoader({});
  // The bundle owns the loader and the loader owns this callback; a shared pointer here would
  // close a cycle and keep both alive.
  std::weak_ptr<ManagedBundle> weak = weak_from_this();
  prepared->OnComplete([weak](Bundle loaded) {
    if (auto self = weak.lock()) self->OnBundleLoaded(std::move(loaded));
  });
  if (mode == "next") {
    Log("Init load for next scene bundle: " + name());
    prepared->LoadForNextScene();
  } else if (mode == "async") {
    Log("Init Async load bundle: " + name());
    prepared->LoadAsync();
  } else {
    Log("Init Zero scene load bundle: " + name());
    prepared->LoadOnZeroScene();
  }
}

void ManagedBundle::LoadForNextScene() { PrepareLoadAction("next"); }
void ManagedBundle::LoadAsync() { PrepareLoadAction("async"); }
void ManagedBundle::LoadOnZeroScene() { PrepareLoadAction("zero"); }

// Null means the load failed: the bundle in memory, if any, stays usable and the loader remains
// for the next attempt.
void ManagedBundle::OnBundleLoaded(Bundle loaded) {
  if (!loaded) {
    Log("OnBundleLoaded is Null");
    return;
  }
  // Unload clears `bundle`, so it has to run before the new one is assigned.
  Unload(true);
  bundle = loaded;
  // Runs over a copy, because a receiver may call OnEachLoad and make the vector reallocate.
  for (auto& receiver : std::vector<Receiver>(eachLoad)) receiver(bundle);
  loader = nullptr;
  Log("Loaded in memory " + bundle->ToString());
}

void ManagedBundle::Unload(bool unloadAllLoadedObjects) {
  if (!bundle) return;
  Log("Unload from memory " + bundle->ToString());
  // The error is a warning to the developer; the unload still takes place.
  if (dependentAllScenes) {
    WYNDebugExtensions::Error(WYNDebug::AssetBundles,
                              bundle->ToString() +
                                  " is dependent all scenes but you call unload Bundle. You must Load again for use "
                                  "Assets from Bundle");
  }
  bundle->Unload(unloadAllLoadedObjects);
  bundle = nullptr;
}

// The loader's receivers, URL and hash go with it; the OnEachLoad receivers stay.
void ManagedBundle::AbortLoad() {
  if (loader) loader->Dispose();
  loader = nullptr;
}

void ManagedBundle::Dispose() {
  AbortLoad();
  Unload(false);
}

bool ManagedBundle::TryLoadAsset(const std::string& assetName, std::shared_ptr<engine::Texture2D>& out) const {
  out = bundle ? bundle->LoadTexture(assetName) : nullptr;
  return out != nullptr;
}

bool ManagedBundle::Needs(const std::string& scene) const {
  return std::find(dependentScenesArray.begin(), dependentScenesArray.end(), scene) != dependentScenesArray.end();
}

// A bundle for all scenes loads now and is not registered as an offer. One with a scene list is
// registered for later transitions, and the last check covers the scene that is already the
// target.
void ManagedBundle::InitDependentLogic() {
  if (dependentAllScenes) {
    LoadForNextScene();
    return;
  }
  if (dependentScenesArray.empty()) return;
  wyn::SceneLoaderBase::AddOffer(shared_from_this());
  if (Needs(wyn::SceneLoaderBase::GetTargetSceneName())) LoadForNextScene();
}

// Bundles for all scenes are left out, as InitDependentLogic loads them. One that stays in memory
// or has no scene list is wanted at once; one that is unloaded between scenes needs preparing only
// while it is not cached.
bool ManagedBundle::IsNeedPrepareLoad() {
  if (dependentAllScenes || !awakePrepare || isLoaded()) return false;
  if (!unloadOnOtherScenes || dependentScenesArray.empty()) return true;
  return !IsCached();
}

// Works by side effect: each path answers Skipped. A loaded bundle stays if the target scene needs
// it or unloadOnOtherScenes is off.
wyn::OfferReply ManagedBundle::TryShow(const std::string& current_scene, const std::string& target_scene) {
  Log("Check '" + name() + "'bundle dependencies for scene " + target_scene);
  if (current_scene == target_scene) return wyn::OfferReply::Skipped;
  if (isLoaded()) {
    if (unloadOnOtherScenes && !Needs(target_scene)) Unload(false);
  } else if (Needs(target_scene)) {
    LoadForNextScene();
  }
  return wyn::OfferReply::Skipped;
}

// Absent keys keep the values already in `bundle`. A scene list that is not an array or has more
// than 256 entries is ignored whole; an entry that is not a string makes the JSON library throw.
void from_json(const nlohmann::json& j, ManagedBundle& bundle) {
  if (j.contains("path")) from_json(j.at("path"), bundle.path);
  bundle.versionFolder = j.value("versionFolder", bundle.versionFolder);
  engine::JsonReader::ReadNumber(j, "allowRestartAfterErrorAttemts", bundle.allowRestartAfterErrorAttemts, "ManagedBundle");
  if (j.contains("dependentScenesArray") && j["dependentScenesArray"].is_array() && j["dependentScenesArray"].size() <= 256)
    bundle.dependentScenesArray = j["dependentScenesArray"].get<std::vector<std::string>>();
  engine::JsonReader::ReadNumber(j, "dependentAllScenes", bundle.dependentAllScenes, "ManagedBundle");
  engine::JsonReader::ReadNumber(j, "localized", bundle.localized, "ManagedBundle");
  engine::JsonReader::ReadNumber(j, "awakePrepare", bundle.awakePrepare, "ManagedBundle");
  engine::JsonReader::ReadNumber(j, "unloadOnOtherScenes", bundle.unloadOnOtherScenes, "ManagedBundle");
}

}  // namespace content
