/*
 * Builds game objects from registered factories and reads data assets as JSON or text, with one
 * process-wide ResourceState behind every call. LoadJson and Exists check the path, ask the
 * mounted sources and then turn to the assets folder, while LoadText and List look in the folder
 * alone. No lock guards the shared state, so calls must not overlap across threads. Reset empties
 * the registrations, so it has to run before templates and sources are added.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/ObjectLifecycle.h"

#ifndef LANESHIFT_ASSETS_DIR
// Being relative, this fallback resolves against the working directory.
#define LANESHIFT_ASSETS_DIR "assets"
#endif
#ifndef LANESHIFT_GENERATED_ASSETS_DIR
#define LANESHIFT_GENERATED_ASSETS_DIR "generated-assets"
#endif

namespace engine {
namespace {
struct ResourceState {
  std::map<std::string, Resources::Factory> templates;
  std::filesystem::path assets = LANESHIFT_ASSETS_DIR;
  std::vector<std::pair<std::string, Resources::DataSource>> sources;  // in mount order
};
ResourceState& R() {
  // Built on first use, so a call made during static initialisation finds it ready.
  static ResourceState r;
  return r;
}

// No data asset of the game comes near this; a larger file is refused unread.
constexpr std::size_t kMaxAssetBytes = 16u << 20;

// The file's text; false when it is larger than `most` (then nothing is read).
bool ReadAtMost(std::ifstream& in, std::size_t most, std::string& text) {
  // The size comes from seeking to the end, so an oversized file costs no memory. A failed tellg
  // gives -1, which is refused as well.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || static_cast<std::uintmax_t>(size) > most) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The extension is appended to the string, not swapped in, so "a.b" becomes "a.b.json".
std::filesystem::path FileOf(const std::string& path) { return R().assets / (path + ".json"); }

// The file from the latest mounted source that has it.
std::optional<std::string> FromSources(const std::string& file) {
  auto& sources = R().sources;
  // A source that throws is logged and the next older one is asked. Sources must not mount or
  // unmount during the call, since that would invalidate these iterators.
  for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
    try {
      if (auto text = it->second(file)) return text;
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  return std::nullopt;
}

bool SafePath(const std::string& path) {
  // Asset paths are relative names inside the assets folder. A NUL byte would end the
  // name the system sees before its ".json".
  if (path.find('\0') != std::string::npos) return false;
  std::filesystem::path p(path);
  // Joining an absolute path to the assets folder would discard the folder.
  if (p.is_absolute()) return false;
  // Compares whole components: "Cars/../x" is refused, "a..b" is accepted.
  return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}
}  // namespace

void Resources::RegisterTemplate(const std::string& path, Factory factory) { R().templates[path] = std::move(factory); }
void Resources::UnregisterTemplate(const std::string& path) { R().templates.erase(path); }
bool Resources::HasTemplate(const std::string& path) { return R().templates.contains(path); }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  auto it = R().templates.find(path);
  if (it == R().templates.end()) {
    Debug::LogWarning(Str("Resources: no template '", path, "'"));
    return nullptr;
  }
  // A copy, because the factory may unregister or replace its own template while it runs.
  Factory factory = it->second;
  GameObject* go = nullptr;
  {
    AwakeBatch batch;
    try {
      go = factory();
    } catch (...) {
      Debug::LogError(Str("Resources: template '", path, "' failed to build"));
      Debug::LogException(std::current_exception());
    }
    // Done before the batch closes, so the objects wake with their parent already set.
    if (go && parent) go->transform()->SetParent(parent, false);
  }
  return go && go->IsAlive() ? go : nullptr;
}

const std::filesystem::path& Resources::AssetsPath() { return R().assets; }

const std::filesystem::path& Resources::GeneratedAssetsPath() {
  static const std::filesystem::path generated = LANESHIFT_GENERATED_ASSETS_DIR;
  return generated;
}

void Resources::MountDataSource(const std::string& name, DataSource source) {
  // Removing first puts a remounted name at the end, making it the newest; an empty source
  // therefore just unmounts.
  UnmountDataSource(name);
  if (source) R().sources.emplace_back(name, std::move(source));
}

void Resources::UnmountDataSource(const std::string& name) {
  std::erase_if(R().sources, [&](const auto& entry) { return entry.first == name; });
}

bool Resources::IsDataSourceMounted(const std::string& name) {
  return std::any_of(R().sources.begin(), R().sources.end(), [&](const auto& entry) { return entry.first == name; });
}

bool Resources::Exists(const std::string& path) {
  std::error_code ec;
  if (!SafePath(path)) return false;
  // The source has to produce the full text just to answer this, so the check can cost as much as
  // a read.
  if (!R().sources.empty() && FromSources(path + ".json")) return true;
  return std::filesystem::is_regular_file(FileOf(path), ec);
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
  if (!SafePath(path)) {
    std::string shown = path;
    // Makes each NUL visible in the log as a backslash and a zero.
    for (std::size_t at = shown.find('\0'); at != std::string::npos; at = shown.find('\0', at)) shown.replace(at, 1, "\\0");
    Debug::LogError(Str("Resources: refusing asset path '", shown, "'"));
    return std::nullopt;
  }
  std::string text;
  std::string error;
  std::optional<nlohmann::json> doc;
  std::optional<std::string> mounted = R().sources.empty() ? std::nullopt : FromSources(path + ".json");
  std::ifstream in;
  if (!mounted) {
    in.open(FileOf(path), std::ios::binary);
    // A file that cannot be opened gives nullopt without a log entry.
    if (!in) return std::nullopt;
  }
  // Mounted text is final: if it is too large or malformed, the folder's file is not tried
  // instead.
  if (mounted) {
    if (mounted->size() > kMaxAssetBytes) {
      error = Str("larger than ", kMaxAssetBytes, " bytes");
    } else {
      doc = JsonReader::Parse(*mounted, &error);
    }
  } else if (!ReadAtMost(in, kMaxAssetBytes, text)) {
    error = Str("larger than ", kMaxAssetBytes, " bytes");
  } else {
    doc = JsonReader::Parse(text, &error);
  }
  if (!doc) Debug::LogError(Str("Resources: data asset '", path, "' is not valid JSON: ", error));
  return doc;
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::string_view preferredExtension) {
  if (!SafePath(path)) {
    Debug::LogError(Str("Resources: refusing asset path '", path, "'"));
    return std::nullopt;
  }
  std::vector<std::string> extensions;
  if (!preferredExtension.empty()) extensions.emplace_back(preferredExtension);
  // With ".xml" preferred, the order is .xml, .txt, .json, .xml, .csv; the repeat is harmless.
  for (const char* ext : {".txt", ".json", ".xml", ".csv"}) extensions.emplace_back(ext);
  for (const std::string& ext : extensions) {
    std::error_code ec;
    std::filesystem::path file = R().assets / (path + ext);
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

std::vector<std::string> Resources::List(const std::string& folder) {
  std::vector<std::string> out;
  if (!SafePath(folder)) return out;
  std::error_code ec;
  // With the error code, a missing folder yields an empty list instead of throwing.
  for (auto& entry : std::filesystem::directory_iterator(R().assets / folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      // Gives the form LoadJson accepts: "Cars" holding rookie.json yields "Cars/rookie".
      out.push_back(folder + "/" + entry.path().stem().string());
    }
  }
  // Directory order is unspecified, so sorting keeps results repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

void Resources::Reset(const std::filesystem::path& assetsPath) {
  R().templates.clear();
  R().sources.clear();
  R().assets = assetsPath.empty() ? std::filesystem::path(LANESHIFT_ASSETS_DIR) : assetsPath;
}

}  // namespace engine
