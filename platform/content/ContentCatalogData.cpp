/*
 * Turns the text of a catalogue into lists of packs and keys, with maps from name to list position
 * beside them for the lookups. Parse reads the packs before the keys, because a key is accepted
 * only when its pack is already indexed. The first broken rule ends the parse with nullopt and a
 * reason in the optional error text, so a caller gets a complete catalogue or none. FindKey and
 * FindPack then answer from the maps filled here.
 */
#include "platform/content/ContentCatalogData.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "platform/content/ContentArchive.h"

namespace platform {
namespace {

bool Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The match is exact and case-sensitive: "scene" is known, "Scene" gives nullopt, and Parse then
// refuses the whole catalogue.
std::optional<ContentKeyType> TypeOf(const std::string& name) {
  if (name == "template") return ContentKeyType::Template;
  if (name == "scene") return ContentKeyType::Scene;
  if (name == "texture") return ContentKeyType::Texture;
  if (name == "sprite") return ContentKeyType::Sprite;
  if (name == "data") return ContentKeyType::Data;
  return std::nullopt;
}

// False both for a missing member and for one that is not a string; out then keeps its old value.
bool Text(const nlohmann::json& item, const char* key, std::string& out) {
  auto it = item.find(key);
  if (it == item.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<ContentCatalogData> ContentCatalogData::Parse(std::string_view text, std::string* error) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (static_cast<std::int64_t>(text.size()) > kMaxCatalogBytes) {
    Refuse(error, "the catalogue is larger than " + std::to_string(kMaxCatalogBytes) + " bytes");
    return std::nullopt;
  }
  std::string why;
  auto doc = engine::JsonReader::Parse(text, &why);
  if (!doc || !doc->is_object()) {
    Refuse(error, "the catalogue is not a JSON object" + (why.empty() ? std::string() : ": " + why));
    return std::nullopt;
  }
  ContentCatalogData data;
  if (!Text(*doc, "catalog", data.id) || !ContentArchive::IsPlainName(data.id)) {
    Refuse(error, "the catalogue has no plain identifier");
    return std::nullopt;
  }
  const auto packs = doc->find("packs");
  const auto keys = doc->find("keys");
  if (packs == doc->end() || !packs->is_array() || keys == doc->end() || !keys->is_array()) {
    Refuse(error, "the catalogue lists no packs or keys");
    return std::nullopt;
  }
  if (packs->size() > kMaxPacks || keys->size() > kMaxKeys) {
    Refuse(error, "the catalogue lists too many packs or keys");
    return std::nullopt;
  }
  // Pack files seen so far: two packs may not share one file, even under different names.
  std::map<std::string, bool, std::less<>> files;
  for (const auto& item : *packs) {
    ContentPackInfo pack;
    if (!item.is_object() || !Text(item, "name", pack.name) || !Text(item, "file", pack.file) ||
        !Text(item, "sha256", pack.sha256) || !item.contains("size") ||
        !engine::JsonReader::ToNumber(item["size"], pack.size)) {
      Refuse(error, "a pack lacks its name, file, size or SHA-256");
      return std::nullopt;
    }
    if (!ContentArchive::IsPlainName(pack.name) || !ContentArchive::IsPlainName(pack.file)) {
      Refuse(error, "the pack '" + pack.name + "' is named unsafely (file '" + pack.file + "')");
      return std::nullopt;
    }
    // A size of zero is refused here, which lets the download progress divide by the pack size.
    // Exactly kMaxPackBytes is still accepted.
    if (pack.size <= 0 || pack.size > kMaxPackBytes || !ContentArchive::IsSha256Hex(pack.sha256)) {
      Refuse(error, "the pack '" + pack.name + "' has a bad size or SHA-256");
      return std::nullopt;
    }
    if (data.packIndex_.count(pack.name) || !files.emplace(pack.file, true).second) {
      Refuse(error, "the pack '" + pack.name + "' is listed twice");
      return std::nullopt;
    }
    // The size before push_back is the position the pack is about to get: 0 for the first, 1 for
    // the second. Positions, unlike pointers, stay right while the vector grows and when the
    // struct is moved.
    data.packIndex_.emplace(pack.name, data.packs.size());
    data.packs.push_back(std::move(pack));
  }
  for (const auto& item : *keys) {
    ContentKeyInfo key;
    // A key without a type counts as a template; a type that is present but no string refuses the
    // catalogue.
    std::string type = "template";
    if (!item.is_object() || !Text(item, "key", key.key) || !Text(item, "pack", key.pack) ||
        (item.contains("type") && !Text(item, "type", type))) {
      Refuse(error, "a key lacks its key or pack");
      return std::nullopt;
    }
    auto kind = TypeOf(type);
    if (key.key.empty() || key.key.size() > 512 || !kind) {
      Refuse(error, "the key '" + key.key + "' is empty, too long or of an unknown type");
      return std::nullopt;
    }
    key.type = *kind;
    // This keeps the rule that FindPack gives a pack for the pack name of a listed key;
    // RemoteContentCatalog dereferences that result without a test.
    if (!data.packIndex_.count(key.pack)) {
      Refuse(error, "the key '" + key.key + "' names the unlisted pack '" + key.pack + "'");
      return std::nullopt;
    }
    if (data.keyIndex_.count(key.key)) {
      Refuse(error, "the key '" + key.key + "' is listed twice");
      return std::nullopt;
    }
    data.keyIndex_.emplace(key.key, data.keys.size());
    data.keys.push_back(std::move(key));
  }
  return data;
}

// The pointer leads into keys, so it must not be kept beyond a replacement of the catalogue. An
// unknown key gives null.
const ContentKeyInfo* ContentCatalogData::FindKey(std::string_view key) const {
  auto it = keyIndex_.find(key);
  return it == keyIndex_.end() ? nullptr : &keys[it->second];
}

const ContentPackInfo* ContentCatalogData::FindPack(std::string_view name) const {
  auto it = packIndex_.find(name);
  return it == packIndex_.end() ? nullptr : &packs[it->second];
}

}  // namespace platform
