#pragma once
// AssetBundle: a framework asset bundle in memory: a content archive (see
// ContentArchive) whose entries are its assets by file name: sounds (".wav", ".ogg"),
// pictures (".png") and the bundle server's manifest ("AssetBundleManifest"). Every
// asset is checked against the bundle's own manifest when it is read.
//
// AssetBundleManifest: the bundle server's list of bundles, each with its version hash,
// size and SHA-256, read from the manifest bundle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentArchive.h"
#include "platform/content/Hash128.h"

namespace engine {
class AudioClip;
class Texture2D;
}  // namespace engine

namespace platform {

class AssetBundleManifest {
 public:
  static constexpr const char* asset_name = "AssetBundleManifest";
  static constexpr std::size_t kMaxBundles = 1024;

  struct Entry {
    std::string name;
    Hash128 hash;
    std::int64_t size = 0;
    std::string sha256;
  };

  // nullopt (with the reason) for a malformed list, an unplain name or a bad hash.
  static std::optional<AssetBundleManifest> Parse(const std::string& text, std::string* error = nullptr);

  std::vector<std::string> GetAllAssetBundles() const;
  // All zero for a bundle it does not list.
  Hash128 GetAssetBundleHash(const std::string& name) const;
  const Entry* Find(const std::string& name) const;

 private:
  std::vector<Entry> entries_;
};

class AssetBundle {
 public:
  AssetBundle(std::string name, std::shared_ptr<ContentArchive> archive);

  // Opens checked bundle bytes; null with the reason.
  static std::shared_ptr<AssetBundle> FromBytes(std::string name, std::string bytes, std::string* error = nullptr);
  static std::shared_ptr<AssetBundle> FromFile(const std::string& path, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  std::string ToString() const { return name_; }
  // Asset names, without their extension.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& assetName) const;

  std::vector<std::shared_ptr<engine::AudioClip>> LoadAllAudioClips() const;
  std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& assetName) const;
  std::optional<AssetBundleManifest> LoadManifest() const;

  // Lets the archive go; assets already taken stay usable when `unloadAllLoadedObjects`
  // is false (they are always copies here).
  void Unload(bool unloadAllLoadedObjects);
  bool IsUnloaded() const { return !archive_; }

 private:
  const ContentArchive::Entry* EntryOf(const std::string& assetName, const std::vector<std::string>& extensions) const;

  std::string name_;
  std::shared_ptr<ContentArchive> archive_;
};

}  // namespace platform
