#pragma once
// AssetBundleCache: the device's cache of downloaded asset bundles, one copy per bundle
// file name and version hash: "<data folder>/BundleCache/<SHA-256 of the file
// name>/<version hash>.bundle". Names from outside never become paths. Only bundles
// that opened as checked archives are stored. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/content/Hash128.h"

namespace platform {

class AssetBundleCache {
 public:
  static std::filesystem::path Root();
  // The file name of an address: the text after its last "/".
  static std::string FileNameOf(const std::string& address);

  static bool IsVersionCached(const std::string& address, const Hash128& hash);
  static std::optional<std::string> Read(const std::string& address, const Hash128& hash);
  static bool Store(const std::string& address, const Hash128& hash, const std::string& bytes);
  // Every version of the address's file name.
  static bool ClearAllCachedVersions(const std::string& address);
  // Every version but the given one.
  static void ClearOtherCachedVersions(const std::string& address, const Hash128& hash);
  static bool ClearCache();
  static int CachedVersionCount(const std::string& address);

 private:
  static std::filesystem::path FolderOf(const std::string& address);
};

}  // namespace platform
