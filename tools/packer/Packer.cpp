/*
 * Turns a JSON layout into content archives and the files that describe them. BuildPacks expands
 * each pack's file patterns over the root folders, derives the keys from the pack's rules,
 * archives the entries and adds the pack to a catalogue written after the last pack. BuildBundles
 * does the same for sound folders, repeating the bundles for each platform folder with a manifest
 * beside them. Both read through Expand, write through WriteFile and stop at the first error
 * through Fail. Lists that feed an archive or manifest come from the layout order or from sorted
 * containers, so the order in which a disk lists files does not matter.
 */
#include "tools/packer/Packer.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "platform/content/ContentArchive.h"
#include "tools/packer/Textures.h"

namespace tools::packer {
namespace fs = std::filesystem;
using platform::ContentArchive;

namespace {

// Returns false so that a caller can report and give up in one statement; WriteFile and addKey
// pass that false on to their own callers.
bool Fail(const std::string& why) {
  std::cerr << "packer: " << why << "\n";
  return false;
}

// Gives nullopt when the file cannot be opened, while an empty file gives an empty string. Binary
// mode matters because the same bytes are archived, hashed and compared.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes through a temporary file, so a reader never sees half a file; an unchanged
// file is left alone (its time stamp too).
bool WriteFile(const fs::path& file, const std::string& bytes) {
  if (auto old = ReadFile(file); old && *old == bytes) return true;
  std::error_code ec;
  // The error code is not looked at here: a folder that could not be made shows up as the failed
  // open of the temporary file below.
  fs::create_directories(file.parent_path(), ec);
  const fs::path temp = file.string() + ".part";
  {
    // The inner block closes the stream, and so flushes it, before the rename moves the file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return Fail("cannot write " + temp.string());
  }
  // The temporary file lies in the target's own folder, so this is a rename within one folder that
  // replaces the old file.
  fs::rename(temp, file, ec);
  return ec ? Fail("cannot write " + file.string()) : true;
}

// A layout path with at most one "*" in its file name: "Cars/*.json" gives the sorted
// matches of the first root that has the folder, as (relative path, file).
std::vector<std::pair<std::string, fs::path>> Expand(const std::string& pattern, const std::vector<fs::path>& roots) {
  std::vector<std::pair<std::string, fs::path>> out;
  const std::size_t star = pattern.find('*');
  // Without a star the pattern is one exact file, taken from the first root that has it. No match
  // leaves the result empty, and the caller decides whether that is an error.
  if (star == std::string::npos) {
    for (const fs::path& root : roots) {
      if (fs::is_regular_file(root / pattern)) {
        out.emplace_back(pattern, root / pattern);
        break;
      }
    }
    return out;
  }
  const std::size_t slash = pattern.rfind('/', star);
  const std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash);
  const std::string head = pattern.substr(folder.empty() ? 0 : slash + 1, star - (folder.empty() ? 0 : slash + 1));
  const std::string tail = pattern.substr(star + 1);
  // Matches of all roots are merged here. The map sorts them by relative path, and emplace leaves
  // an existing name alone, which is how an earlier root overrides a later one file by file.
  std::map<std::string, fs::path> found;  // the first root wins a name
  for (const fs::path& root : roots) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
      const std::string name = entry.path().filename().string();
      // The length test keeps head and tail from overlapping, so "ab*ba" does not match "aba". It
      // also keeps the subtraction in the next test from going below zero.
      if (!entry.is_regular_file() || name.size() < head.size() + tail.size()) continue;
      if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        continue;
      found.emplace(folder.empty() ? name : folder + "/" + name, entry.path());
    }
  }
  out.assign(found.begin(), found.end());
  return out;
}

// Every text under a dotted path of a document, arrays walked ("m_skins.m_skinReference").
void Collect(const nlohmann::json& node, const std::string& path, std::vector<std::string>& out) {
  // An array uses up no part of the path: each item is searched with the same remaining path.
  if (node.is_array()) {
    for (const auto& item : node) Collect(item, path, out);
    return;
  }
  if (path.empty()) {
    // The path is used up, so this node is the value. Empty texts and other types are passed over,
    // as an unset reference gives no key.
    if (node.is_string() && !node.get<std::string>().empty()) out.push_back(node.get<std::string>());
    return;
  }
  if (!node.is_object()) return;
  const std::size_t dot = path.find('.');
  // For "m_skins.m_skinReference" the head is "m_skins" and the rest "m_skinReference". Without a
  // dot the head is the whole path and the rest is empty, which ends the descent at the next call.
  // A missing field adds nothing.
  const std::string head = path.substr(0, dot);
  auto it = node.find(head);
  if (it != node.end()) Collect(*it, dot == std::string::npos ? "" : path.substr(dot + 1), out);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // cannot loop for ever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// An unreadable file gives nullopt, which the callers report with the same message as text that
// does not parse.
std::optional<nlohmann::json> ParseFile(const fs::path& file) {
  auto text = ReadFile(file);
  if (!text) return std::nullopt;
  return engine::JsonReader::Parse(*text);
}

// The types a key rule may name. addKey refuses others, so a misspelled type stops the build
// before it reaches the catalogue.
const std::set<std::string> kKeyTypes{"template", "scene", "texture", "sprite", "data"};

}  // namespace

// Packs are written one by one, then the catalogue, its hash and the config, and old packs are
// removed last. An error returns at once, before the catalogue is touched, but packs already
// written stay.
bool BuildPacks(const Options& options) {
  auto layout = ParseFile(options.layout);
  // The object test has to come first, because operator[] with a text key throws on an array or a
  // number. On an object it adds a null for a missing "packs", which then fails the array test.
  if (!layout || !layout->is_object() || !(*layout)["packs"].is_array())
    return Fail("the layout " + options.layout.string() + " is not a layout of packs");
  const std::string catalogName = layout->value("catalog", "content");

  nlohmann::ordered_json catalog;
  catalog["catalog"] = catalogName;
  catalog["format"] = 1;
  catalog["packs"] = nlohmann::ordered_json::array();
  catalog["keys"] = nlohmann::ordered_json::array();
  // Shared by all packs: a key must be unique in the whole layout, and a repeat within one pack is
  // refused as well.
  std::set<std::string> keysSeen;
  std::set<std::string> packFiles;

  for (const auto& pack : (*layout)["packs"]) {
    const std::string name = pack.value("name", "");
    // The name becomes the archive's file name below, so it is checked before use.
    if (!ContentArchive::IsPlainName(name)) return Fail("a pack has no plain name: '" + name + "'");
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::pair<std::string, std::string>> keys;  // key, type
    auto addKey = [&](const std::string& key, const std::string& type) {
      if (!kKeyTypes.count(type)) return Fail("pack " + name + ": unknown key type '" + type + "'");
      if (!keysSeen.insert(key).second) return Fail("the key '" + key + "' is in two packs");
      keys.emplace_back(key, type);
      return true;
    };
    std::vector<std::pair<std::string, fs::path>> files;
    for (const auto& pattern : pack.value("files", nlohmann::json::array())) {
      auto matched = Expand(pattern.get<std::string>(), options.roots);
      // A pattern without matches fails the build, so a renamed or missing asset does not silently
      // drop out of a pack.
      if (matched.empty()) return Fail("pack " + name + ": nothing matches " + pattern.get<std::string>());
      files.insert(files.end(), matched.begin(), matched.end());
    }
    for (const auto& [relative, file] : files) {
      auto bytes = ReadFile(file);
      if (!bytes) return Fail("cannot read " + file.string());
      // The entry is named by its path relative to the root, so it does not matter which root
      // supplied it.
      entries.emplace_back(relative, *bytes);
    }
    // The first of key, count, field and pictures that a rule contains decides its kind; the
    // others are then ignored.
    for (const auto& rule : pack.value("keys", nlohmann::json::array())) {
      const std::string type = rule.value("type", "template");
      if (rule.contains("key")) {
        if (!addKey(rule["key"].get<std::string>(), type)) return false;
      } else if (rule.contains("count")) {
        const int count = rule["count"].get<int>();
        for (int i = 0; i < count; ++i) {
          // A count of 3 with the pattern "Map{index}" gives Map0, Map1 and Map2. A pattern
          // without "{index}" fails at the second round as a repeated key.
          if (!addKey(Replace(rule.value("pattern", ""), "{index}", std::to_string(i)), type)) return false;
        }
      } else if (rule.contains("field")) {
        // The references a field of the pack's files names ("m_playerTemplateReference").
        for (const auto& [relative, file] : files) {
          // Each file of the pack is parsed for a field rule, so such a pack can hold only JSON
          // files.
          auto doc = ParseFile(file);
          if (!doc) return Fail("pack " + name + ": " + relative + " is not JSON");
          std::vector<std::string> found;
          Collect(*doc, rule["field"].get<std::string>(), found);
          for (const std::string& key : found) {
            if (!addKey(key, type)) return false;
          }
        }
      } else if (rule.contains("pictures")) {
        // Pictures made for the references of other assets' fields, one entry each.
        std::vector<std::string> found;
        // These assets are only read for their references and are not added to the pack. A pattern
        // without matches adds no pictures and is no error.
        for (const auto& [relative, file] : Expand(rule["pictures"].get<std::string>(), options.roots)) {
          auto doc = ParseFile(file);
          if (!doc) return Fail("pack " + name + ": " + relative + " is not JSON");
          for (const auto& field : rule.value("fields", nlohmann::json::array())) Collect(*doc, field.get<std::string>(), found);
        }
        for (const std::string& reference : found) {
          // The reference comes from asset data and is about to name an archive entry, so its form
          // is checked first.
          if (!ContentArchive::IsSafeEntryName(reference + ".png")) return Fail("unsafe reference '" + reference + "'");
          // The key is the bare reference, while its entry carries ".png". A repeated reference
          // stops here, before a second entry of the same name is added.
          if (!addKey(reference, type)) return false;
          entries.emplace_back(reference + ".png", MakePicture(reference));
        }
      } else {
        return Fail("pack " + name + ": a key rule names no key, count, field or pictures");
      }
    }
    std::string error;
    auto bytes = ContentArchive::Build(name, entries, &error);
    if (!bytes) return Fail("pack " + name + ": " + error);
    const std::string file = name + ".pack";
    packFiles.insert(file);
    if (!WriteFile(options.packsOut / file, *bytes)) return false;
    catalog["packs"].push_back({{"name", name},
                                {"file", file},
                                {"size", static_cast<std::int64_t>(bytes->size())},
                                {"sha256", ContentArchive::Sha256Hex(*bytes)}});
    for (const auto& [key, type] : keys) catalog["keys"].push_back({{"key", key}, {"pack", name}, {"type", type}});
  }

  // Dumped once, so the hash below covers exactly the bytes written to catalog.json.
  const std::string catalogText = catalog.dump(1);
  nlohmann::ordered_json config{{"catalog", catalogName}, {"version", options.contentVersion}};
  if (!WriteFile(options.packsOut / "catalog.json", catalogText)) return false;
  // Written after catalog.json, so a new hash appears only once its catalogue is in place.
  if (!WriteFile(options.packsOut / "catalog.hash", ContentArchive::Sha256Hex(catalogText))) return false;
  if (!WriteFile(options.packsOut / "config.json", config.dump(1))) return false;
  // Packs of an earlier layout go.
  std::error_code ec;
  // Runs after the new catalogue is written, so packs named only by the old one stay until then.
  // Files with other extensions are left alone.
  for (const auto& entry : fs::directory_iterator(options.packsOut, ec)) {
    if (entry.path().extension() == ".pack" && !packFiles.count(entry.path().filename().string()))
      fs::remove(entry.path(), ec);
  }
  return true;
}

// Collects the sounds once, then archives them for each platform folder. With no platform folders
// nothing is written and the result is still true.
bool BuildBundles(const Options& options) {
  // One bundle per language folder of the made sounds, and one of the shared sounds.
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> bundles;
  auto soundsOf = [&](const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& pattern : {folder + "/*.wav", folder + "/*.ogg"}) {
      for (const auto& [relative, file] : Expand(pattern, options.roots)) {
        // Entries carry the bare file name: "Sounds/NonLanguage/x.wav" becomes "x.wav".
        if (auto bytes = ReadFile(file)) entries.emplace_back(relative.substr(relative.rfind('/') + 1), *bytes);
      }
    }
    // The wav files were collected before the ogg files; sorting mixes them into one order by
    // name, such as a.wav, b.ogg, c.wav.
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  // A language found under several roots counts once, and Expand merges its files. The set also
  // fixes the order of the bundles in the manifest.
  std::set<std::string> languages;
  for (const fs::path& root : options.roots) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / "Sounds/MultiLanguage", ec)) {
      if (entry.is_directory()) languages.insert(entry.path().filename().string());
    }
  }
  for (const std::string& language : languages) {
    std::string lower = language;
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bundles.emplace_back(lower + ".locale", soundsOf("Sounds/MultiLanguage/" + language));
  }
  bundles.emplace_back("nonlanguage.locale", soundsOf("Sounds/NonLanguage"));
  // The shared bundle has just been added, so back() is that one. Language bundles get no such
  // test.
  if (bundles.back().second.empty()) return Fail("no shared sounds under Sounds/NonLanguage");

  for (const std::string& platformFolder : options.platformFolders) {
    // The name serves both as a folder and as the manifest bundle's file name.
    if (!ContentArchive::IsPlainName(platformFolder)) return Fail("bad platform folder '" + platformFolder + "'");
    nlohmann::ordered_json manifest;
    manifest["bundles"] = nlohmann::ordered_json::array();
    for (const auto& [name, entries] : bundles) {
      std::string error;
      auto bytes = ContentArchive::Build(name, entries, &error);
      if (!bytes) return Fail("bundle " + name + ": " + error);
      if (!WriteFile(options.bundlesOut / platformFolder / name, *bytes)) return false;
      const std::string sha = ContentArchive::Sha256Hex(*bytes);
      manifest["bundles"].push_back({{"name", name},
                                     {"hash", sha.substr(0, 32)},
                                     {"size", static_cast<std::int64_t>(bytes->size())},
                                     {"sha256", sha}});
    }
    std::string error;
    // The manifest is itself an archive with a single entry, written after the bundles it lists.
    auto bytes = ContentArchive::Build(platformFolder, {{"AssetBundleManifest", manifest.dump(1)}}, &error);
    if (!bytes) return Fail("the manifest bundle: " + error);
    if (!WriteFile(options.bundlesOut / platformFolder / platformFolder, *bytes)) return false;
  }
  return true;
}

}  // namespace tools::packer
