/*
 * Serves the assets of one bundle out of a shared content archive, and parses the JSON list of
 * bundles that a manifest bundle carries. A bundle is opened from bytes or from a file, after
 * which assets are looked up by name and their bytes read from the archive at each load and handed
 * to the engine's decoders. Once the archive has been let go, look-ups and loads come back empty.
 * Opening and parsing give their reason to the caller, while an entry that cannot be read during a
 * load goes to the debug log.
 */
#include "platform/content/AssetBundle.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/render/ImageFile.h"

namespace platform {
namespace {

// Cuts at the last dot only: "horn.wav" gives "horn" and "horn.low.wav" gives "horn.low".
std::string Stem(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

std::optional<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<AssetBundleManifest> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string why;
  auto doc = engine::JsonReader::Parse(text, &why);
  // The object test comes first because indexing by key throws on other JSON types. A missing
  // "bundles" is inserted as null by this non-const index and so fails the array test.
  if (!doc || !doc->is_object() || !(*doc)["bundles"].is_array()) return fail("the manifest is no list of bundles " + why);
  if ((*doc)["bundles"].size() > kMaxBundles) return fail("the manifest lists too many bundles");
  AssetBundleManifest manifest;
  for (const auto& item : (*doc)["bundles"]) {
    Entry entry;
    // Each key is tested before it is indexed, since indexing a const JSON object by a missing key
    // is undefined.
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("hash") ||
        !item["hash"].is_string()) {
      return fail("a manifest entry lacks its name or hash");
    }
    entry.name = item["name"].get<std::string>();
    auto hash = Hash128::Parse(item["hash"].get<std::string>());
    // A bundle name must be a single plain segment: "cars" passes, "maps/cars" does not. One bad
    // entry refuses the whole manifest.
    if (!ContentArchive::IsPlainName(entry.name) || !hash) return fail("the manifest entry '" + entry.name + "' is bad");
    entry.hash = *hash;
    // Size and SHA-256 may be left out and then stay 0 and empty, but a value of the wrong form
    // refuses the manifest.
    if (item.contains("size") && !engine::JsonReader::ToNumber(item["size"], entry.size)) return fail("bad size");
    if (item.contains("sha256")) {
      if (!item["sha256"].is_string() || !ContentArchive::IsSha256Hex(item["sha256"].get<std::string>()))
        return fail("bad SHA-256 of '" + entry.name + "'");
      entry.sha256 = item["sha256"].get<std::string>();
    }
    manifest.entries_.push_back(std::move(entry));
  }
  return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (const Entry& entry : entries_) out.push_back(entry.name);
  return out;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(const std::string& name) const {
  const Entry* entry = Find(name);
  return entry ? entry->hash : Hash128{};
}

// The first entry wins if a name is listed twice. The pointer leads into this manifest's own list,
// so it must not outlive the manifest.
const AssetBundleManifest::Entry* AssetBundleManifest::Find(const std::string& name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

AssetBundle::AssetBundle(std::string name, std::shared_ptr<ContentArchive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string name, std::string bytes, std::string* error) {
  auto archive = ContentArchive::Open(std::move(bytes), error);
  if (!archive) return nullptr;
  return std::make_shared<AssetBundle>(std::move(name), std::move(archive));
}

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const std::string& path, std::string* error) {
  auto archive = ContentArchive::OpenFile(path, error);
  if (!archive) return nullptr;
  // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole path becomes the
  // name; "data/cars.bundle" gives "cars.bundle".
  return std::make_shared<AssetBundle>(path.substr(path.find_last_of('/') + 1), std::move(archive));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (!archive_) return out;
  for (const auto& entry : archive_->Entries()) out.push_back(Stem(entry.name));
  return out;
}

// Takes the first entry, in the manifest's order, that matches either by its full name or by its
// stem plus one of the extensions. The order of the extensions gives no preference: with
// "horn.ogg" listed before "horn.wav", "horn" finds the ".ogg". The pointer belongs to the archive
// and is valid only while that lives.
const ContentArchive::Entry* AssetBundle::EntryOf(const std::string& assetName,
                                                 const std::vector<std::string>& extensions) const {
  if (!archive_) return nullptr;
  for (const auto& entry : archive_->Entries()) {
    if (entry.name == assetName) return &entry;
    if (Stem(entry.name) != assetName) continue;
    for (const std::string& ext : extensions) {
      if (Extension(entry.name) == ext) return &entry;
    }
  }
  return nullptr;
}

bool AssetBundle::Contains(const std::string& assetName) const { return EntryOf(assetName, {".wav", ".ogg", ".png", ""}); }

std::vector<std::shared_ptr<engine::AudioClip>> AssetBundle::LoadAllAudioClips() const {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  if (!archive_) return clips;
  for (const auto& entry : archive_->Entries()) {
    const std::string ext = Extension(entry.name);
    if (ext != ".wav" && ext != ".ogg") continue;
    std::string why;
    auto bytes = archive_->Read(entry.name, &why);
    // One unreadable sound is logged and passed over, so the others still load.
    if (!bytes) {
      engine::Debug::LogError("Asset bundle " + name_ + ": " + why);
      continue;
    }
    if (auto clip = engine::AudioClip::LoadFromMemory(*bytes, entry.name)) clips.push_back(std::move(clip));
  }
  return clips;
}

std::shared_ptr<engine::Texture2D> AssetBundle::LoadTexture(const std::string& assetName) const {
  const ContentArchive::Entry* entry = EntryOf(assetName, {".png"});
  if (!entry) return nullptr;
  std::string why;
  // The archive needs no null test here, because EntryOf finds nothing without one.
  auto bytes = archive_->Read(entry->name, &why);
  if (!bytes) {
    engine::Debug::LogError("Asset bundle " + name_ + ": " + why);
    return nullptr;
  }
  return engine::ImageFile::LoadFromMemory(*bytes, assetName);
}

std::optional<AssetBundleManifest> AssetBundle::LoadManifest() const {
  if (!archive_ || !archive_->Contains(AssetBundleManifest::asset_name)) return std::nullopt;
  std::string why;
  auto text = archive_->Read(AssetBundleManifest::asset_name, &why);
  // Both steps write their reason into the same string, so the log names whichever failed. A
  // bundle that simply has no manifest returned earlier without a log line.
  auto manifest = text ? AssetBundleManifest::Parse(*text, &why) : std::nullopt;
  if (!manifest) engine::Debug::LogError("Asset bundle " + name_ + ": the manifest is refused: " + why);
  return manifest;
}

void AssetBundle::Unload(bool) { archive_.reset(); }

}  // namespace platform
