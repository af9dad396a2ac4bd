#pragma once
// ContentArchive: the container of content packs and asset bundles: a zip archive
// whose entry "manifest.json" lists every other entry with its size and SHA-256.
//
//   {"format": 1, "name": "cars", "entries": [{"name": "Cars/rookie.json", "size": 812, "sha256": "9f2c..."}]}
//
// Entry names are relative paths of plain segments joined by "/": no empty segment,
// no "." or "..", no leading "/", no back-slash, colon or control character. They are
// names inside the archive only; nothing ever writes an entry to a file of its own
// name. An archive whose manifest is missing or malformed, that lists a name twice,
// holds an entry the manifest does not list (or lacks one it lists), or names an entry
// unsafely is refused whole; an entry whose bytes do not match its size and SHA-256 is
// refused when it is read.
//
// No engine dependency: the packer builds it for the host machine too.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class ContentArchive {
 public:
  static constexpr const char* manifest_entry = "manifest.json";
  static constexpr int format_version = 1;
  // Limits of what an archive may hold.
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::int64_t kMaxEntryBytes = 64ll * 1024 * 1024;
  static constexpr std::int64_t kMaxManifestBytes = 4ll * 1024 * 1024;

  struct Entry {
    std::string name;
    std::int64_t size = 0;
    std::string sha256;  // lower-case hex
  };

  // Opens the archive held in `bytes`; null with the reason in `error`.
  static std::shared_ptr<ContentArchive> Open(std::string bytes, std::string* error = nullptr);
  static std::shared_ptr<ContentArchive> OpenFile(const std::filesystem::path& file, std::string* error = nullptr);

  // The archive of the given entries (name, bytes), with its manifest, as bytes; the
  // same entries always give the same bytes. nullopt (with the reason) for an unsafe or
  // repeated name.
  static std::optional<std::string> Build(const std::string& name,
                                          const std::vector<std::pair<std::string, std::string>>& entries,
                                          std::string* error = nullptr);

  ~ContentArchive();
  ContentArchive(const ContentArchive&) = delete;
  ContentArchive& operator=(const ContentArchive&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  // The entry's bytes, checked against the manifest; nullopt with the reason when the
  // entry is missing or does not match.
  std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const;
  // The size of the whole archive in bytes.
  std::int64_t ByteSize() const { return static_cast<std::int64_t>(bytes_.size()); }

  // A relative name of plain segments (see above).
  static bool IsSafeEntryName(std::string_view name);
  // A single plain segment: no separator of any kind, not "." or "..".
  static bool IsPlainName(std::string_view name);
  // Lower-case hex SHA-256 of the bytes.
  static std::string Sha256Hex(std::string_view bytes);
  // 64 lower-case hex digits.
  static bool IsSha256Hex(std::string_view text);

 private:
  ContentArchive() = default;
  struct Zip;

  std::string bytes_;
  std::unique_ptr<Zip> zip_;
  std::string name_;
  std::vector<Entry> entries_;
};

}  // namespace platform
