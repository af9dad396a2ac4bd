#pragma once
// RemoteContentCatalog: the remote content catalogue. Every asset key of the game's
// content (the player and traffic car templates, the maps' scenes, the skins' and
// maps' pictures) belongs to one content pack; the catalogue (the packer's
// catalog.json) lists each key with its pack and each pack with its size and SHA-256.
//
// Where packs come from:
// - the local pack folder: the packs the game ships (made at build time), used when
//   their SHA-256 is the catalogue's;
// - the content cache of the data folder ("ContentCache/<sha256>.pack"), filled by
//   downloads from the content host. Cache files are named by hash, never by a name
//   from outside.
// With no remote load path the game runs on the shipped catalogue and packs alone;
// with one (an https:// profile such as
// "https://{RemoteContentHost.Host}/AssetBundles/Laneshift/{RemoteContentHost.Version}/Android")
// the catalogue checks the host for a newer catalogue and downloads what is missing.
// Every pack is checked against its size and SHA-256 before it is cached or used: a bad
// one is discarded and the operation fails with the reason.
//
// Download sizes are answered from what is on the device, without the network.
// Instantiating a key makes its pack ready and then builds the key's template; a
// downloaded pack's data assets answer engine::Resources before the assets folder (a
// mounted data source), while a shipped pack holds what the assets folder has already.
// Keys the catalogue does not list resolve to what is built into the game (registered
// templates and scenes). The shipped catalogue is read on first use when nobody
// initialised the catalogue before.
//
// Main thread only; the state lives for one engine run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/content/ContentArchive.h"
#include "platform/content/ContentCatalogData.h"
#include "platform/content/ContentHandle.h"

namespace engine {
class GameObject;
class Transform;
class Texture2D;
}  // namespace engine

namespace platform {

class WebRequest;

class RemoteContentCatalog {
 public:
  static constexpr const char* kAssetBundleType = "AssetBundle";
  static constexpr const char* kCatalogType = "ContentCatalog";
  static constexpr const char* kCatalogFile = "catalog.json";
  static constexpr const char* kCatalogHashFile = "catalog.hash";

  struct Settings {
    std::filesystem::path localPackFolder;  // empty: <generated assets>/ContentPacks
    std::filesystem::path cacheFolder;      // empty: <data folder>/ContentCache
    std::string remoteLoadPath;             // empty: shipped content only
    int attempts = 3;                       // requests per file before it fails
    double timeoutSeconds = 30.0;
  };

  // Where one resource is loaded from, before the location transform.
  struct ResourceLocation {
    std::string resourceType;  // kAssetBundleType for packs, kCatalogType for the catalogue
    std::string internalId;    // the address
    std::string primaryKey;    // the pack's or catalogue's name
  };

  struct ResourceLocator {
    std::string locatorId;
    std::vector<std::string> keys;
  };

  using SizeHandle = ContentResultHandle<std::int64_t>;
  using CatalogListHandle = ContentResultHandle<std::vector<std::string>>;
  // A download's result: the packs it brought in (none already there counts too).
  using DownloadHandle = ContentResultHandle<std::vector<std::string>>;
  using InstanceHandle = ContentResultHandle<engine::Ref<engine::GameObject>>;
  using TextureHandle = ContentResultHandle<std::shared_ptr<engine::Texture2D>>;

  static RemoteContentCatalog& Instance();

  void Configure(Settings settings);
  const Settings& GetSettings() const { return settings_; }
  std::filesystem::path LocalPackFolder() const;
  std::filesystem::path CacheFolder() const;
  bool IsRemote() const { return !settings_.remoteLoadPath.empty(); }

  // ---- run-time path variables, location transform and request hook ----
  // "{Name}" in a load path is replaced by the resolver's value for Name, read once and
  // kept until ClearRuntimeDataCache.
  void SetPathVariableResolver(std::function<std::optional<std::string>(const std::string&)> resolver);
  void ClearRuntimeDataCache();
  std::string EvaluateString(const std::string& profile);
  // Replaces any earlier transform; none restores the identity.
  void SetInternalIdTransform(std::function<std::string(const ResourceLocation&)> transform);
  std::string TransformInternalId(const ResourceLocation& location) const;
  bool HasInternalIdTransform() const { return static_cast<bool>(transform_); }
  // Called with every web request the catalogue makes, before it is sent.
  void SetWebRequestOverride(std::function<void(WebRequest&)> hook);
  bool HasWebRequestOverride() const { return static_cast<bool>(requestHook_); }

  // ---- catalogue ----
  // Reads the catalogue in use (the cached download, else the shipped one).
  std::shared_ptr<ContentHandle> InitializeAsync();
  bool IsInitialized() const { return catalog_.has_value(); }
  // The catalogues with a newer version on the host (none without a host). Not
  // released by itself: the caller releases it.
  std::shared_ptr<CatalogListHandle> CheckForCatalogUpdates();
  // Downloads the listed catalogues and puts them in use; released when done.
  std::shared_ptr<ContentHandle> UpdateCatalogs(std::vector<std::string> catalogIds);
  std::vector<ResourceLocator> ResourceLocators() const;
  bool HasKey(const std::string& key) const;
  std::optional<ContentKeyType> KeyType(const std::string& key) const;
  const ContentCatalogData* Catalog() const { return catalog_ ? &*catalog_ : nullptr; }

  // ---- sizes and downloads ----
  // Bytes still to fetch for the keys (each pack once); 0 when everything is here.
  std::int64_t GetDownloadSize(const std::vector<std::string>& keys);
  std::shared_ptr<SizeHandle> GetDownloadSizeAsync(const std::vector<std::string>& keys);
  std::shared_ptr<SizeHandle> GetDownloadSizeAsync(const std::string& key);
  // Fetches the key's pack when it is missing. Not released by itself.
  std::shared_ptr<DownloadHandle> DownloadDependenciesAsync(const std::string& key);

  // ---- instances and assets ----
  std::shared_ptr<InstanceHandle> InstantiateAsync(const std::string& key, engine::Transform* parent = nullptr);
  std::shared_ptr<InstanceHandle> InstantiateAsync(const std::string& key, engine::Vector3 position,
                                                   engine::Quaternion rotation);
  // The same, blocking until the key's pack is here (a download blocks the frame).
  engine::GameObject* Instantiate(const std::string& key, engine::Transform* parent = nullptr);
  engine::GameObject* Instantiate(const std::string& key, engine::Vector3 position, engine::Quaternion rotation);
  // Gives an instance back: the catalogue forgets it and destroys it (once).
  bool ReleaseInstance(engine::GameObject* instance);
  // Forgets an instance by its id, for an object already on its way out.
  bool ReleaseInstance(int instanceId);
  // Instances of a key the catalogue made and that were not given back.
  int InstanceCount(const std::string& key) const;
  std::shared_ptr<TextureHandle> LoadTextureAsync(const std::string& key);
  std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& key);
  // Makes the key's pack ready (mounted), downloading it when needed; a key the
  // catalogue does not list is ready as it is.
  std::shared_ptr<ContentHandle> EnsureAvailableAsync(const std::string& key);
  bool EnsureAvailable(const std::string& key, std::string* error = nullptr);
  // The checked archive of a pack, once mounted; null before.
  std::shared_ptr<ContentArchive> MountedPack(const std::string& pack) const;

  // Empties the content cache of the device (the downloaded packs and catalogue).
  bool ClearCache();
  // Handles given out and not yet released.
  int LiveHandles() const { return static_cast<int>(live_.size()); }

 private:
  template <typename H>
  std::shared_ptr<H> NewHandle();
  bool PackIsHere(const ContentPackInfo& pack);
  bool MountPack(const ContentPackInfo& pack, std::string* error);
  std::string PackUrl(const ContentPackInfo& pack);
  std::string RemoteRoot();
  void FetchPack(const ContentPackInfo& pack, int attemptsLeft, std::function<void(std::exception_ptr)> done,
                 std::function<void(std::int64_t)> progress);
  bool StorePack(const ContentPackInfo& pack, const std::string& bytes, std::string* error);
  bool FetchPackBlocking(const ContentPackInfo& pack, std::string* error);
  std::exception_ptr CheckPackBody(const ContentPackInfo& pack, const std::string& url, long code,
                                   const std::string& body);
  engine::GameObject* Build(const std::string& key, engine::Transform* parent);
  void Track(engine::GameObject* instance, const std::string& key);
  bool UseCatalogText(const std::string& text, std::string* error);
  bool LoadCatalog(std::string* why);
  void EnsureCatalog();

  Settings settings_;
  std::optional<ContentCatalogData> catalog_;
  bool triedLoading_ = false;
  std::string catalogHash_;
  std::string checkedHash_;
  std::function<std::optional<std::string>(const std::string&)> resolver_;
  std::map<std::string, std::string> variables_;
  std::function<std::string(const ResourceLocation&)> transform_;
  std::function<void(WebRequest&)> requestHook_;
  std::map<std::string, std::shared_ptr<ContentArchive>> mounted_;
  std::set<std::string> verifiedLocal_;
  std::map<int, std::string> instances_;  // instance id -> key
  std::set<ContentHandle*> live_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
