/*
 * Keeps downloaded bundles on disk, with one folder per file name and one file per version hash in
 * it. Each method works out its path afresh from the address and hash, so the disk is the only
 * state. File system errors are taken as error codes and show up as a false, empty or zero result.
 */
#include "platform/content/AssetBundleCache.h"

#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "platform/content/ContentArchive.h"

namespace platform {
namespace fs = std::filesystem;

fs::path AssetBundleCache::Root() { return engine::Application::PersistentDataPath() / "BundleCache"; }

std::string AssetBundleCache::FileNameOf(const std::string& address) {
  const std::size_t slash = address.rfind('/');
  return slash == std::string::npos ? address : address.substr(slash + 1);
}

// Only the last segment of the address counts, so "a/cars" and "b/cars" share one folder and its
// versions.
fs::path AssetBundleCache::FolderOf(const std::string& address) {
  return Root() / ContentArchive::Sha256Hex(FileNameOf(address));
}

bool AssetBundleCache::IsVersionCached(const std::string& address, const Hash128& hash) {
  std::error_code ec;
  return fs::is_regular_file(FolderOf(address) / (hash.ToString() + ".bundle"), ec);
}

std::optional<std::string> AssetBundleCache::Read(const std::string& address, const Hash128& hash) {
  std::ifstream in(FolderOf(address) / (hash.ToString() + ".bundle"), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool AssetBundleCache::Store(const std::string& address, const Hash128& hash, const std::string& bytes) {
  std::error_code ec;
  const fs::path folder = FolderOf(address);
  fs::create_directories(folder, ec);
  const fs::path file = folder / (hash.ToString() + ".bundle");
  // The bytes go to a ".part" file first and get their final name by a rename, so a write that
  // breaks off does not leave a partial ".bundle" to be found by a look-up.
  const fs::path temp = folder / (hash.ToString() + ".part");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      fs::remove(temp, ec);
      return false;
    }
  }
  // The inner block has closed the stream by now, so buffered bytes are flushed before the rename.
  // An older file of the same version is replaced.
  fs::rename(temp, file, ec);
  return !ec;
}

bool AssetBundleCache::ClearAllCachedVersions(const std::string& address) {
  std::error_code ec;
  // Removing a folder that does not exist is no error, so clearing an unknown address also returns
  // true.
  fs::remove_all(FolderOf(address), ec);
  return !ec;
}

void AssetBundleCache::ClearOtherCachedVersions(const std::string& address, const Hash128& hash) {
  std::error_code ec;
  const std::string keep = hash.ToString() + ".bundle";
  // A missing folder gives an empty iteration. Only the exact file name is kept, so left-over
  // ".part" files go too.
  for (const auto& entry : fs::directory_iterator(FolderOf(address), ec)) {
    if (entry.path().filename() != keep) fs::remove(entry.path(), ec);
  }
}

bool AssetBundleCache::ClearCache() {
  std::error_code ec;
  fs::remove_all(Root(), ec);
  return !ec;
}

int AssetBundleCache::CachedVersionCount(const std::string& address) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FolderOf(address), ec)) {
    if (entry.path().extension() == ".bundle") ++count;
  }
  return count;
}

}  // namespace platform
