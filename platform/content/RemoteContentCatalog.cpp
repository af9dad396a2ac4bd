/*
 * Keeps the content catalogue in use, brings its packs onto the device and makes objects and
 * textures from them. A key leads through the catalogue to a pack: PackIsHere decides whether it
 * needs a download, StorePack puts a checked download into the cache, and MountPack opens the
 * archive. These steps share catalog_, mounted_ and verifiedLocal_. HasKey, KeyType and
 * ResourceLocators look only at a catalogue already loaded, so a call that loads it has to come
 * first. Web answers arrive later, and their callbacks test alive_ before they touch this object.
 */
#include "platform/content/RemoteContentCatalog.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageFile.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

struct CatalogState {
  RemoteContentCatalog catalog;
};

// The size is tested before the file is opened, so no more than the caller's limit is expected in
// memory; a file of exactly that size is read. A missing file gives nullopt through the error
// code.
std::optional<std::string> ReadFile(const fs::path& file, std::int64_t most) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || static_cast<std::int64_t>(size) > most) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Through a temporary file in the same folder, so the cache never holds half a file.
bool WriteFileAtomically(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path temp = file.parent_path() / (file.filename().string() + ".part");
  {
    // The inner block closes the stream before the rename, so buffered bytes are handed over
    // first. A folder that could not be created shows up here as a failed open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

// Gives an exception with the readable text outside and a RemoteProviderException nested inside,
// which is the shape RemoteProviderException::Find walks. The inner throw is needed because
// throw_with_nested takes the exception being handled at that moment.
std::exception_ptr ProviderFailure(const std::string& what, WebRequestResult result) {
  try {
    try {
      throw RemoteProviderException(std::move(result));
    } catch (...) {
      std::throw_with_nested(std::runtime_error(what));
    }
  } catch (...) {
    return std::current_exception();
  }
}

std::exception_ptr Failure(const std::string& what) { return std::make_exception_ptr(std::runtime_error(what)); }

// Lets a hash file end with a line break: "ab12\n" becomes "ab12". The casts matter because
// isspace is undefined for negative char values.
std::string Trim(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

void Log(const std::string& message) { engine::Debug::LogDebug("[ADR] :: " + message); }

}  // namespace

RemoteContentCatalog& RemoteContentCatalog::Instance() { return engine::RunState<CatalogState>().catalog; }

// Forgets what was derived from the old settings: the catalogue and its hashes, the path variables
// and the record of verified shipped packs. Resetting triedLoading_ lets EnsureCatalog read from
// disk again. Mounted packs and tracked instances are kept.
void RemoteContentCatalog::Configure(Settings settings) {
  settings_ = std::move(settings);
  catalog_.reset();
  triedLoading_ = false;
  catalogHash_.clear();
  checkedHash_.clear();
  variables_.clear();
  verifiedLocal_.clear();
}

fs::path RemoteContentCatalog::LocalPackFolder() const {
  return settings_.localPackFolder.empty() ? engine::Resources::GeneratedAssetsPath() / "ContentPacks"
                                           : settings_.localPackFolder;
}

fs::path RemoteContentCatalog::CacheFolder() const {
  return settings_.cacheFolder.empty() ? engine::Application::PersistentDataPath() / "ContentCache"
                                       : settings_.cacheFolder;
}

// ---- path variables, transform, hook ----

void RemoteContentCatalog::SetPathVariableResolver(
    std::function<std::optional<std::string>(const std::string&)> resolver) {
  resolver_ = std::move(resolver);
  // The stored values came from the previous resolver, so they must not outlive it.
  variables_.clear();
}

void RemoteContentCatalog::ClearRuntimeDataCache() { variables_.clear(); }

// Replaces each {name} with its value. With x resolved to "1", "a{x}b" is cut at positions 1 and 3
// and gives "a1b". A value is inserted as it is and not searched for further names.
std::string RemoteContentCatalog::EvaluateString(const std::string& profile) {
  std::string out;
  std::size_t at = 0;
  while (at < profile.size()) {
    const std::size_t open = profile.find('{', at);
    const std::size_t close = open == std::string::npos ? std::string::npos : profile.find('}', open);
    // No complete pair of braces is left, so the rest is copied unchanged, including an opening
    // brace without its partner.
    if (close == std::string::npos) {
      out += profile.substr(at);
      break;
    }
    out += profile.substr(at, open - at);
    const std::string name = profile.substr(open + 1, close - open - 1);
    auto it = variables_.find(name);
    if (it == variables_.end()) {
      std::optional<std::string> value = resolver_ ? resolver_(name) : std::nullopt;
      // An unresolved name is stored as its own text in braces, so it stays visible in the result.
      // The resolver is not asked for it again until variables_ is cleared.
      it = variables_.emplace(name, value.value_or("{" + name + "}")).first;
    }
    out += it->second;
    at = close + 1;
  }
  return out;
}

void RemoteContentCatalog::SetInternalIdTransform(std::function<std::string(const ResourceLocation&)> transform) {
  transform_ = std::move(transform);
}

std::string RemoteContentCatalog::TransformInternalId(const ResourceLocation& location) const {
  if (!transform_) return location.internalId;
  // The transform is supplied from outside; if it throws, the request goes on with the
  // untransformed location.
  try {
    return transform_(location);
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
    return location.internalId;
  }
}

void RemoteContentCatalog::SetWebRequestOverride(std::function<void(WebRequest&)> hook) { requestHook_ = std::move(hook); }

// ---- handles ----

template <typename H>
std::shared_ptr<H> RemoteContentCatalog::NewHandle() {
  auto handle = std::make_shared<H>();
  ContentHandle* raw = handle.get();
  // live_ gets a bare pointer and does not keep the handle alive.
  live_.insert(raw);
  // A handle may outlive the catalogue. The weak alive_ tells the release action whether live_
  // still exists.
  std::weak_ptr<bool> alive = alive_;
  handle->SetReleaseAction([this, raw, alive] {
    if (!alive.expired()) live_.erase(raw);
  });
  return handle;
}

// ---- catalogue ----

bool RemoteContentCatalog::UseCatalogText(const std::string& text, std::string* error) {
  // The catalogue in use is replaced only after a successful parse; a refused text leaves it and
  // its hash untouched.
  auto parsed = ContentCatalogData::Parse(text, error);
  if (!parsed) return false;
  catalog_ = std::move(parsed);
  // The hash covers the exact text, because CheckForCatalogUpdates compares it with the one the
  // host publishes for the same file.
  catalogHash_ = ContentArchive::Sha256Hex(text);
  return true;
}

// A catalogue already loaded is kept. Otherwise the cached copy of an earlier update goes before
// the shipped one, and it counts only when a content host is set.
bool RemoteContentCatalog::LoadCatalog(std::string* why) {
  if (catalog_) return true;
  std::string error;
  if (IsRemote()) {
    if (auto cached = ReadFile(CacheFolder() / kCatalogFile, ContentCatalogData::kMaxCatalogBytes)) {
      if (UseCatalogText(*cached, &error)) return true;
      engine::Debug::LogError("Content catalogue: the cached catalogue is refused (" + error + "); it is removed");
      std::error_code ec;
      // Without the removal, the same refused file would be read and reported again at the next
      // load.
      fs::remove(CacheFolder() / kCatalogFile, ec);
    }
  }
  auto shipped = ReadFile(LocalPackFolder() / kCatalogFile, ContentCatalogData::kMaxCatalogBytes);
  if (shipped && UseCatalogText(*shipped, &error)) return true;
  if (why) *why = shipped ? error : "no catalogue in " + LocalPackFolder().string();
  return false;
}

void RemoteContentCatalog::EnsureCatalog() {
  if (catalog_ || triedLoading_) return;
  // Set before the attempt, so a missing catalogue costs one disk read and one warning, not one
  // for each query. InitializeAsync goes to LoadCatalog directly and can therefore still try
  // again.
  triedLoading_ = true;
  std::string why;
  if (!LoadCatalog(&why)) engine::Debug::LogWarning("Content catalogue: " + why + "; the built-in content stands alone");
}

std::shared_ptr<ContentHandle> RemoteContentCatalog::InitializeAsync() {
  auto handle = NewHandle<ContentHandle>();
  std::string why;
  if (!LoadCatalog(&why)) {
    engine::Debug::LogError("Content catalogue: " + why);
    // Posted so that the caller holds the handle before it completes.
    engine::MainThread::Post([handle, why] { handle->Fail(Failure("Content catalogue: " + why)); });
    return handle;
  }
  engine::MainThread::Post([handle] { handle->Succeed(); });
  return handle;
}

std::string RemoteContentCatalog::RemoteRoot() {
  std::string root = EvaluateString(settings_.remoteLoadPath);
  // Callers add their own "/", so one trailing slash is dropped here to avoid a doubled one.
  if (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

// The resulting list names the catalogue in use when the host's hash differs from its own, and is
// empty when both agree. Without a host or a loaded catalogue there is nothing to compare, which
// counts as success with an empty list.
std::shared_ptr<RemoteContentCatalog::CatalogListHandle> RemoteContentCatalog::CheckForCatalogUpdates() {
  auto handle = NewHandle<CatalogListHandle>();
  if (!IsRemote() || !catalog_) {
    engine::MainThread::Post([handle] {
      handle->SetResult({});
      handle->Succeed();
    });
    return handle;
  }
  // Copied, because the catalogue may be replaced before the answer arrives.
  const std::string id = catalog_->id;
  const std::string current = catalogHash_;
  ResourceLocation location{kCatalogType, RemoteRoot() + "/" + kCatalogHashFile, id};
  auto request = WebRequest::Get(TransformInternalId(location));
  request->SetTimeout(settings_.timeoutSeconds).SetMaxBytes(256);
  // The hook runs after the timeout and size limit are set and just before sending, so it sees
  // them and its changes are the last.
  if (requestHook_) requestHook_(*request);
  std::weak_ptr<bool> alive = alive_;
  request->Send([this, alive, handle, id, current](WebRequest& r) {
    if (alive.expired()) return;
    if (r.Result() != WebResult::Success) {
      handle->Fail(ProviderFailure("The catalogue check failed", {r.Error(), r.ResponseCode(), r.Url()}));
      return;
    }
    const std::string hash = Trim(r.Text());
    // An error page delivered with a success code would end here instead of passing for a new
    // catalogue hash.
    if (!ContentArchive::IsSha256Hex(hash)) {
      handle->Fail(Failure("The catalogue check answered no SHA-256"));
      return;
    }
    // Kept for UpdateCatalogs, which holds the downloaded catalogue against it.
    checkedHash_ = hash;
    std::vector<std::string> newer;
    if (hash != current) newer.push_back(id);
    handle->SetResult(std::move(newer));
    handle->Succeed();
  });
  return handle;
}

// Downloads the catalogue only when the list names the one in use; an empty list, another
// identifier or no host succeeds without a request. The new text takes effect in memory first and
// is then cached for later runs.
std::shared_ptr<ContentHandle> RemoteContentCatalog::UpdateCatalogs(std::vector<std::string> catalogIds) {
  auto handle = NewHandle<ContentHandle>();
  handle->OnHandleCompleted([](ContentHandle& h) { h.Release(); });
  if (!IsRemote() || !catalog_ || catalogIds.empty() ||
      std::find(catalogIds.begin(), catalogIds.end(), catalog_->id) == catalogIds.end()) {
    engine::MainThread::Post([handle] { handle->Succeed(); });
    return handle;
  }
  ResourceLocation location{kCatalogType, RemoteRoot() + "/" + kCatalogFile, catalog_->id};
  auto request = WebRequest::Get(TransformInternalId(location));
  request->SetTimeout(settings_.timeoutSeconds).SetMaxBytes(ContentCatalogData::kMaxCatalogBytes);
  if (requestHook_) requestHook_(*request);
  std::weak_ptr<bool> alive = alive_;
  request->Send([this, alive, handle](WebRequest& r) {
    if (alive.expired()) return;
    if (r.Result() != WebResult::Success) {
      handle->Fail(ProviderFailure("The catalogue update failed", {r.Error(), r.ResponseCode(), r.Url()}));
      return;
    }
    const std::string& text = r.Text();
    // Compared only if a check has stored a hash; with none, the parser alone decides about the
    // text.
    if (!checkedHash_.empty() && ContentArchive::Sha256Hex(text) != checkedHash_) {
      engine::Debug::LogError("Content catalogue: the downloaded catalogue does not match its SHA-256; it is discarded");
      handle->Fail(Failure("The downloaded catalogue does not match its SHA-256"));
      return;
    }
    std::string error;
    if (!UseCatalogText(text, &error)) {
      engine::Debug::LogError("Content catalogue: the downloaded catalogue is refused: " + error);
      handle->Fail(Failure("The downloaded catalogue is refused: " + error));
      return;
    }
    // A failed write is only a warning: the new catalogue is already in use, but the next load
    // from disk will not find it.
    if (!WriteFileAtomically(CacheFolder() / kCatalogFile, text)) {
      engine::Debug::LogWarning("Content catalogue: the new catalogue could not be cached");
    }
    Log("Catalog updated: " + catalog_->id);
    handle->Succeed();
  });
  return handle;
}

// Gives at most one locator, with the keys in the catalogue's order, and an empty list while no
// catalogue is loaded.
std::vector<RemoteContentCatalog::ResourceLocator> RemoteContentCatalog::ResourceLocators() const {
  std::vector<ResourceLocator> out;
  if (!catalog_) return out;
  ResourceLocator locator{catalog_->id, {}};
  locator.keys.reserve(catalog_->keys.size());
  for (const ContentKeyInfo& key : catalog_->keys) locator.keys.push_back(key.key);
  out.push_back(std::move(locator));
  return out;
}

bool RemoteContentCatalog::HasKey(const std::string& key) const { return catalog_ && catalog_->FindKey(key); }

// nullopt means "not listed", which Build takes as a built-in template and LoadTexture as a
// refusal.
std::optional<ContentKeyType> RemoteContentCatalog::KeyType(const std::string& key) const {
  const ContentKeyInfo* info = catalog_ ? catalog_->FindKey(key) : nullptr;
  if (!info) return std::nullopt;
  return info->type;
}

// ---- packs on the device ----

bool RemoteContentCatalog::PackIsHere(const ContentPackInfo& pack) {
  // A mounted pack is matched by name alone, without another look at the disk.
  if (mounted_.count(pack.name)) return true;
  std::error_code ec;
  const fs::path cached = CacheFolder() / (pack.sha256 + ".pack");
  // Only the size is compared here, to keep queries cheap; MountPack does the hashing. If
  // file_size fails, its value becomes -1 after the cast, which no pack size equals because Parse
  // demands more than 0.
  if (fs::is_regular_file(cached, ec) && static_cast<std::int64_t>(fs::file_size(cached, ec)) == pack.size) return true;
  const fs::path local = LocalPackFolder() / pack.file;
  // The tag includes the hash, so a catalogue that lists another version of the same file has it
  // verified anew.
  const std::string tag = local.string() + "#" + pack.sha256;
  if (verifiedLocal_.count(tag)) return true;
  // The cheap size test comes first and spares reading and hashing a file that cannot match.
  if (!fs::is_regular_file(local, ec) || static_cast<std::int64_t>(fs::file_size(local, ec)) != pack.size) return false;
  auto bytes = ReadFile(local, pack.size);
  if (!bytes || ContentArchive::Sha256Hex(*bytes) != pack.sha256) return false;
  // Remembered so that later size queries do not hash the whole shipped pack again.
  verifiedLocal_.insert(tag);
  return true;
}

// Opens the pack from the cache or, failing that, from the shipped folder, and hashes the bytes in
// either case. Mounting a pack twice does nothing the second time.
bool RemoteContentCatalog::MountPack(const ContentPackInfo& pack, std::string* error) {
  if (mounted_.count(pack.name)) return true;
  std::error_code ec;
  // The file is named after the hash, so two versions of a pack never share a cache file.
  const fs::path cached = CacheFolder() / (pack.sha256 + ".pack");
  std::optional<std::string> bytes = ReadFile(cached, pack.size);
  bool downloaded = bytes.has_value();
  if (bytes && (static_cast<std::int64_t>(bytes->size()) != pack.size || ContentArchive::Sha256Hex(*bytes) != pack.sha256)) {
    engine::Debug::LogError("Content catalogue: the cached pack '" + pack.name +
                            "' does not match its size and SHA-256; it is removed");
    // Once the bad file is gone, PackIsHere no longer counts it, and a later request can download
    // the pack again. The shipped copy is tried next.
    fs::remove(cached, ec);
    bytes.reset();
  }
  if (!bytes) {
    downloaded = false;
    bytes = ReadFile(LocalPackFolder() / pack.file, pack.size);
    if (bytes && (static_cast<std::int64_t>(bytes->size()) != pack.size ||
                  ContentArchive::Sha256Hex(*bytes) != pack.sha256)) {
      bytes.reset();
    }
  }
  if (!bytes) {
    if (error) *error = "the pack '" + pack.name + "' is not on the device";
    return false;
  }
  std::string why;
  auto archive = ContentArchive::Open(std::move(*bytes), &why);
  if (!archive) {
    if (error) *error = "the pack '" + pack.name + "' is refused: " + why;
    engine::Debug::LogError("Content catalogue: " + *error);
    return false;
  }
  // Recorded for shipped packs too, because LoadTexture reads its pictures through MountedPack.
  mounted_[pack.name] = archive;
  // A shipped pack holds what the assets folder already has; a downloaded one may be newer.
  if (!downloaded) return true;
  // The data source does not own the archive; mounted_ does. When the archive is gone, or lacks
  // the file, the source answers nullopt.
  std::weak_ptr<ContentArchive> weak = archive;
  engine::Resources::MountDataSource("content:" + pack.name, [weak](const std::string& file) -> std::optional<std::string> {
    auto held = weak.lock();
    if (!held || !held->Contains(file)) return std::nullopt;
    std::string why;
    auto bytes = held->Read(file, &why);
    if (!bytes) engine::Debug::LogError("Content pack: " + why);
    return bytes;
  });
  return true;
}

std::shared_ptr<ContentArchive> RemoteContentCatalog::MountedPack(const std::string& pack) const {
  auto it = mounted_.find(pack);
  return it == mounted_.end() ? nullptr : it->second;
}

// Adds up the packs still to be fetched. Two keys in the same missing pack of 500 bytes give 500,
// not 1000; unknown keys add nothing. It also loads the catalogue on first use, which
// PackedContentCatalog relies on.
std::int64_t RemoteContentCatalog::GetDownloadSize(const std::vector<std::string>& keys) {
  EnsureCatalog();
  if (!catalog_) return 0;
  std::set<std::string> counted;
  std::int64_t total = 0;
  for (const std::string& key : keys) {
    const ContentKeyInfo* info = catalog_->FindKey(key);
    if (!info || !counted.insert(info->pack).second) continue;
    const ContentPackInfo* pack = catalog_->FindPack(info->pack);
    if (pack && !PackIsHere(*pack)) total += pack->size;
  }
  return total;
}

std::shared_ptr<RemoteContentCatalog::SizeHandle> RemoteContentCatalog::GetDownloadSizeAsync(
    const std::vector<std::string>& keys) {
  auto handle = NewHandle<SizeHandle>();
  // The answer is worked out at once, so the handle is complete on return, and a callback added
  // afterwards runs immediately.
  handle->SetResult(GetDownloadSize(keys));
  handle->Succeed();
  return handle;
}

std::shared_ptr<RemoteContentCatalog::SizeHandle> RemoteContentCatalog::GetDownloadSizeAsync(const std::string& key) {
  return GetDownloadSizeAsync(std::vector<std::string>{key});
}

// ---- downloads ----

std::string RemoteContentCatalog::PackUrl(const ContentPackInfo& pack) {
  return TransformInternalId({kAssetBundleType, RemoteRoot() + "/" + pack.file, pack.name});
}

// Returns null for a good body. The size goes first, so a cut-off transfer is reported with its
// byte counts and not as a hash mismatch. Both failures carry the address and response code for
// the caller.
std::exception_ptr RemoteContentCatalog::CheckPackBody(const ContentPackInfo& pack, const std::string& url, long code,
                                                      const std::string& body) {
  if (static_cast<std::int64_t>(body.size()) != pack.size) {
    return ProviderFailure("The pack '" + pack.name + "' arrived incomplete",
                           {"received " + std::to_string(body.size()) + " of " + std::to_string(pack.size) + " bytes",
                            code, url});
  }
  if (ContentArchive::Sha256Hex(body) != pack.sha256) {
    return ProviderFailure("The pack '" + pack.name + "' does not match its SHA-256",
                           {"the pack does not match its SHA-256", code, url});
  }
  return nullptr;
}

bool RemoteContentCatalog::StorePack(const ContentPackInfo& pack, const std::string& bytes, std::string* error) {
  std::string why;
  // Opening the archive is a trial: a pack that cannot be mounted must not enter the cache, where
  // PackIsHere would count it.
  if (!ContentArchive::Open(bytes, &why)) {
    if (error) *error = "the pack '" + pack.name + "' is refused: " + why;
    return false;
  }
  if (!WriteFileAtomically(CacheFolder() / (pack.sha256 + ".pack"), bytes)) {
    if (error) *error = "the pack '" + pack.name + "' cannot be written to the content cache";
    return false;
  }
  return true;
}

// Makes one attempt and calls itself for the next. With attemptsLeft at 3 it runs with 3, 2 and 1,
// and the third failure goes to done. While the catalogue lives, done gets a single call per
// download, with null for success.
void RemoteContentCatalog::FetchPack(const ContentPackInfo& pack, int attemptsLeft,
                                     std::function<void(std::exception_ptr)> done,
                                     std::function<void(std::int64_t)> progress) {
  const std::string url = PackUrl(pack);
  auto request = WebRequest::Get(url);
  // The listed size is also the transfer limit, since a longer body could not be the right pack.
  request->SetTimeout(settings_.timeoutSeconds).SetMaxBytes(pack.size);
  if (requestHook_) requestHook_(*request);
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<WebRequest> weakRequest = request;
  // The transfer's bytes, each frame while it runs.
  struct Watch {
    // Reports the byte count and posts itself again until the request is done or gone. The weak
    // pointer keeps this watching from prolonging the request's life.
    static void Step(std::weak_ptr<WebRequest> weak, std::function<void(std::int64_t)> progress) {
      auto r = weak.lock();
      if (!r || r->IsDone()) return;
      if (progress) progress(r->DownloadedBytes());
      engine::MainThread::Post([weak, progress] { Step(weak, progress); });
    }
  };
  engine::MainThread::Post([weakRequest, progress] { Watch::Step(weakRequest, progress); });
  request->Send([this, alive, pack, url, attemptsLeft, done, progress](WebRequest& r) {
    if (alive.expired()) return;
    std::exception_ptr failure;
    bool final = false;
    if (r.Result() == WebResult::Success) {
      failure = CheckPackBody(pack, url, r.ResponseCode(), r.Text());
      std::string error;
      if (!failure && !StorePack(pack, r.Text(), &error)) {
        failure = ProviderFailure(error, {error, r.ResponseCode(), url});
        // Not repeated: bytes with the right hash would be refused again, and another download
        // does not help a failed write. A body that fails CheckPackBody stays open to another
        // attempt.
        final = true;
      }
    } else {
      failure = ProviderFailure("Unable to load the pack '" + pack.name + "'", {r.Error(), r.ResponseCode(), url});
      // The host says it has no such file: asking again changes nothing.
      final = r.Result() == WebResult::ProtocolError && r.ResponseCode() == 404;
    }
    if (!failure) {
      Log("Pack downloaded: " + pack.name);
      done(nullptr);
      return;
    }
    engine::Debug::LogError("Content catalogue: pack '" + pack.name + "' from " + url + " failed: " +
                            (r.Error().empty() ? std::string("bad bytes") : r.Error()));
    if (!final && attemptsLeft > 1) {
      FetchPack(pack, attemptsLeft - 1, done, progress);
      return;
    }
    done(failure);
  });
}

std::shared_ptr<RemoteContentCatalog::DownloadHandle> RemoteContentCatalog::DownloadDependenciesAsync(
    const std::string& key) {
  auto handle = NewHandle<DownloadHandle>();
  EnsureCatalog();
  const ContentKeyInfo* info = catalog_ ? catalog_->FindKey(key) : nullptr;
  if (!info) {
    // A key outside the catalogue is fine when the game itself has a template or scene of that
    // name; there is nothing to download for it.
    const bool builtIn = engine::Resources::HasTemplate(key) || engine::SceneManager::IsRegistered(key);
    engine::MainThread::Post([handle, key, builtIn] {
      if (builtIn) {
        handle->SetResult({});
        handle->Succeed();
      } else {
        handle->Fail(Failure("No location found for the content key '" + key + "'"));
      }
    });
    return handle;
  }
  // A copy, since the catalogue may be replaced while the transfer runs. FindPack cannot give null
  // here, because Parse refuses a key whose pack is not listed.
  const ContentPackInfo pack = *catalog_->FindPack(info->pack);
  if (PackIsHere(pack)) {
    engine::MainThread::Post([handle] {
      handle->SetResult({});
      handle->Succeed();
    });
    return handle;
  }
  if (!IsRemote()) {
    engine::MainThread::Post([handle, pack] {
      handle->Fail(Failure("The pack '" + pack.name + "' is not on the device and no content host is set"));
    });
    return handle;
  }
  std::weak_ptr<DownloadHandle> weak = handle;
  const std::int64_t size = pack.size;
  FetchPack(
      pack, std::max(1, settings_.attempts),
      [weak, pack](std::exception_ptr failure) {
        auto h = weak.lock();
        // A released handle gets no result any more; a pack that arrived is in the cache all the
        // same.
        if (!h || !h->IsValid()) return;
        if (failure) {
          h->Fail(failure);
        } else {
          h->SetResult({pack.name});
          h->Succeed();
        }
      },
      [weak, size](std::int64_t bytes) {
        // The upper limit leaves 1 to the real completion: 50 of 200 bytes give 0.25, while 200 of
        // 200 give 0.99 until the pack is checked and stored.
        if (auto h = weak.lock()) h->SetProgress(std::clamp(static_cast<float>(bytes) / static_cast<float>(size), 0.0f, 0.99f));
      });
  return handle;
}

// The counterpart of FetchPack for callers that need the pack before they return: it holds up the
// calling thread for the whole transfer. The checks and the number of attempts are the same, and
// error keeps the reason of the last failure.
bool RemoteContentCatalog::FetchPackBlocking(const ContentPackInfo& pack, std::string* error) {
  for (int attempt = 0; attempt < std::max(1, settings_.attempts); ++attempt) {
    WebRequest request(PackUrl(pack));
    request.SetTimeout(settings_.timeoutSeconds).SetMaxBytes(pack.size);
    if (requestHook_) requestHook_(request);
    WebResponse response = WebClient::Perform(request.Options());
    if (response.result == WebResult::Success) {
      if (!CheckPackBody(pack, request.Url(), response.responseCode, response.body)) {
        // The result is final either way, because a pack that cannot be stored is not downloaded
        // again.
        return StorePack(pack, response.body, error);
      }
      if (error) *error = "the pack '" + pack.name + "' does not match its size and SHA-256";
    } else {
      if (error) *error = "unable to load the pack '" + pack.name + "': " + response.error;
      if (response.result == WebResult::ProtocolError && response.responseCode == 404) return false;
    }
  }
  return false;
}

// ---- availability, instances, assets ----

bool RemoteContentCatalog::EnsureAvailable(const std::string& key, std::string* error) {
  EnsureCatalog();
  const ContentKeyInfo* info = catalog_ ? catalog_->FindKey(key) : nullptr;
  if (!info) return true;
  const ContentPackInfo pack = *catalog_->FindPack(info->pack);
  if (mounted_.count(pack.name)) return true;
  if (!PackIsHere(pack)) {
    if (!IsRemote()) {
      if (error) *error = "the pack '" + pack.name + "' is not on the device";
      return false;
    }
    if (!FetchPackBlocking(pack, error)) return false;
  }
  return MountPack(pack, error);
}

std::shared_ptr<ContentHandle> RemoteContentCatalog::EnsureAvailableAsync(const std::string& key) {
  auto handle = NewHandle<ContentHandle>();
  auto mount = [this, handle, key] {
    std::string error;
    // Looked up when the mounting runs, not when the call was made, because the catalogue may have
    // changed in between. A key no longer listed is treated like built-in content.
    const ContentKeyInfo* info = catalog_ ? catalog_->FindKey(key) : nullptr;
    if (!info || MountPack(*catalog_->FindPack(info->pack), &error)) {
      handle->Succeed();
    } else {
      handle->Fail(Failure(error));
    }
  };
  if (GetDownloadSize({key}) == 0) {
    // Nothing to fetch: ready now, so a scene load through it loses no frame.
    mount();
    return handle;
  }
  auto download = DownloadDependenciesAsync(key);
  std::weak_ptr<bool> alive = alive_;
  download->OnHandleCompleted([alive, handle, mount](ContentHandle& d) {
    if (alive.expired()) return;
    if (d.Status() == ContentHandleStatus::Failed) {
      handle->Fail(d.OperationException());
    } else {
      mount();
    }
    d.Release();
  });
  return handle;
}

engine::GameObject* RemoteContentCatalog::Build(const std::string& key, engine::Transform* parent) {
  const auto type = KeyType(key);
  // Only a listed key of another type is refused; a key without a type may be a built-in template
  // and goes on to the engine.
  if (type && *type != ContentKeyType::Template) {
    engine::Debug::LogError("Content catalogue: '" + key + "' is no template");
    return nullptr;
  }
  engine::GameObject* instance = engine::Resources::Instantiate(key, parent);
  if (instance) Track(instance, key);
  return instance;
}

void RemoteContentCatalog::Track(engine::GameObject* instance, const std::string& key) {
  // Keyed by the instance's number and not its address, so an entry can be removed without
  // touching the object.
  instances_[instance->GetInstanceID()] = key;
}

engine::GameObject* RemoteContentCatalog::Instantiate(const std::string& key, engine::Transform* parent) {
  std::string error;
  if (!EnsureAvailable(key, &error)) {
    engine::Debug::LogError("Content catalogue: cannot instantiate '" + key + "': " + error);
    return nullptr;
  }
  return Build(key, parent);
}

engine::GameObject* RemoteContentCatalog::Instantiate(const std::string& key, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
  engine::GameObject* instance = Instantiate(key, static_cast<engine::Transform*>(nullptr));
  if (instance) instance->transform()->SetPositionAndRotation(position, rotation);
  return instance;
}

std::shared_ptr<RemoteContentCatalog::InstanceHandle> RemoteContentCatalog::InstantiateAsync(
    const std::string& key, engine::Transform* parent) {
  auto handle = NewHandle<InstanceHandle>();
  engine::Ref<engine::Transform> parentRef(parent);
  // Tells "no parent was asked for" from "the parent is gone": in both cases parentRef is empty
  // when the pack is ready, but only the second is a failure.
  const bool hadParent = parent != nullptr;
  auto ready = EnsureAvailableAsync(key);
  std::weak_ptr<bool> alive = alive_;
  ready->OnHandleCompleted([this, alive, handle, key, parentRef, hadParent](ContentHandle& r) {
    if (alive.expired()) return;
    r.Release();
    // Status and exception can still be read after Release, which drops only the callbacks and the
    // release action.
    if (r.Status() == ContentHandleStatus::Failed) {
      handle->Fail(r.OperationException());
      return;
    }
    if (hadParent && !parentRef) {
      handle->Fail(Failure("The parent of '" + key + "' was destroyed before it loaded"));
      return;
    }
    engine::GameObject* instance = Build(key, parentRef.Get());
    if (!instance) {
      handle->Fail(Failure("The template '" + key + "' gave no object"));
      return;
    }
    handle->SetResult(engine::Ref<engine::GameObject>(instance));
    handle->Succeed();
  });
  return handle;
}

std::shared_ptr<RemoteContentCatalog::InstanceHandle> RemoteContentCatalog::InstantiateAsync(
    const std::string& key, engine::Vector3 position, engine::Quaternion rotation) {
  auto handle = InstantiateAsync(key, static_cast<engine::Transform*>(nullptr));
  // Added before the caller gets the handle, so the object is in its place before the caller's own
  // callbacks run. A failed handle has no result and is skipped.
  handle->OnHandleCompleted([position, rotation](ContentHandle& h) {
    auto& typed = static_cast<InstanceHandle&>(h);
    if (typed.Result() && *typed.Result()) typed.Result()->Get()->transform()->SetPositionAndRotation(position, rotation);
  });
  return handle;
}

bool RemoteContentCatalog::ReleaseInstance(engine::GameObject* instance) {
  if (!instance) return false;
  auto it = instances_.find(instance->GetInstanceID());
  if (it == instances_.end()) return false;
  instances_.erase(it);
  // An object already destroyed only loses its entry.
  if (instance->IsAlive()) engine::Object::Destroy(instance);
  return true;
}

// For callers that have only the number left: the entry goes, and no object is destroyed.
bool RemoteContentCatalog::ReleaseInstance(int instanceId) {
  auto it = instances_.find(instanceId);
  if (it == instances_.end()) return false;
  instances_.erase(it);
  return true;
}

int RemoteContentCatalog::InstanceCount(const std::string& key) const {
  return static_cast<int>(
      std::count_if(instances_.begin(), instances_.end(), [&](const auto& entry) { return entry.second == key; }));
}

// The type is tested before the pack is asked for, so a key that is no picture causes no download.
// A missing pack is fetched while the caller waits.
std::shared_ptr<engine::Texture2D> RemoteContentCatalog::LoadTexture(const std::string& key) {
  const auto type = KeyType(key);
  if (!type || (*type != ContentKeyType::Texture && *type != ContentKeyType::Sprite)) {
    engine::Debug::LogError("Content catalogue: '" + key + "' is no picture");
    return nullptr;
  }
  std::string error;
  if (!EnsureAvailable(key, &error)) {
    engine::Debug::LogError("Content catalogue: cannot load '" + key + "': " + error);
    return nullptr;
  }
  auto archive = MountedPack(catalog_->FindKey(key)->pack);
  // For the key "cars/red" the archive is asked for "cars/red.png".
  auto bytes = archive ? archive->Read(key + ".png", &error) : std::nullopt;
  if (!bytes) {
    engine::Debug::LogError("Content catalogue: cannot load '" + key + "': " + error);
    return nullptr;
  }
  // The texture is named after the last part of the key, "red" for "cars/red". Without a slash,
  // rfind gives npos, and npos + 1 wraps to 0, so the whole key is used.
  return engine::ImageFile::LoadFromMemory(*bytes, key.substr(key.rfind('/') + 1));
}

std::shared_ptr<RemoteContentCatalog::TextureHandle> RemoteContentCatalog::LoadTextureAsync(const std::string& key) {
  auto handle = NewHandle<TextureHandle>();
  auto ready = EnsureAvailableAsync(key);
  std::weak_ptr<bool> alive = alive_;
  ready->OnHandleCompleted([this, alive, handle, key](ContentHandle& r) {
    if (alive.expired()) return;
    r.Release();
    if (r.Status() == ContentHandleStatus::Failed) {
      handle->Fail(r.OperationException());
      return;
    }
    // The pack is mounted by now, so this call does not wait for a download. It logs the exact
    // reason itself; the handle carries only a general one.
    auto texture = LoadTexture(key);
    if (!texture) {
      handle->Fail(Failure("The picture '" + key + "' cannot be read"));
      return;
    }
    handle->SetResult(std::move(texture));
    handle->Succeed();
  });
  return handle;
}

// Removes the downloaded packs together with the cached catalogue, which lies in the same folder.
// The catalogue in memory and mounted packs stay in use. A folder that does not exist is no error
// and gives true.
bool RemoteContentCatalog::ClearCache() {
  std::error_code ec;
  fs::remove_all(CacheFolder(), ec);
  // Shipped packs are hashed again at the next query.
  verifiedLocal_.clear();
  Log("Content cache cleared");
  return !ec;
}

}  // namespace platform
