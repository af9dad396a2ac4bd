#pragma once
// ContentCatalogData: one parsed content catalogue (the packer's catalog.json): its
// identifier, its packs (name, file, size, SHA-256) and its keys (key, pack, type) in
// the file's order. Parse refuses a catalogue whole when it is malformed, too large, or
// names a pack or a pack file with anything but a plain name, gives a bad size or
// SHA-256, lists a pack or a key twice, or gives a key a pack it does not list.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ContentKeyType : int { Template = 0, Scene = 1, Texture = 2, Sprite = 3, Data = 4 };

struct ContentPackInfo {
  std::string name;
  std::string file;
  std::int64_t size = 0;
  std::string sha256;
};

struct ContentKeyInfo {
  std::string key;
  std::string pack;
  ContentKeyType type = ContentKeyType::Template;
};

struct ContentCatalogData {
  static constexpr std::size_t kMaxPacks = 1024;
  static constexpr std::size_t kMaxKeys = 65536;
  static constexpr std::int64_t kMaxPackBytes = 512ll * 1024 * 1024;
  static constexpr std::int64_t kMaxCatalogBytes = 8ll * 1024 * 1024;

  std::string id;
  std::vector<ContentPackInfo> packs;
  std::vector<ContentKeyInfo> keys;

  static std::optional<ContentCatalogData> Parse(std::string_view text, std::string* error = nullptr);

  const ContentKeyInfo* FindKey(std::string_view key) const;
  const ContentPackInfo* FindPack(std::string_view name) const;

 private:
  std::map<std::string, std::size_t, std::less<>> keyIndex_;
  std::map<std::string, std::size_t, std::less<>> packIndex_;
};

}  // namespace platform
