/*
 * Reads and builds zip archives whose manifest fixes what they hold. Opening parses the manifest
 * and matches its names against the zip's entries one to one, but leaves the entries' contents
 * alone; reading an entry then checks its size and SHA-256 every time. Building runs the other
 * way: it hashes the entries into a manifest, writes everything to a zip in memory and copies the
 * result out. The open zip reads straight from the archive object's own byte string, so the two
 * must live and die together.
 */
#include "platform/content/ContentArchive.h"

#include <zip.h>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace platform {

struct ContentArchive::Zip {
  zip_t* archive = nullptr;
  // Discarding closes the zip without writing anything. It also cleans up on each early return in
  // Open, once the zip is open.
  ~Zip() {
    if (archive) zip_discard(archive);
  }
};

namespace {

bool Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The archive's own bytes of one entry, at most `limit` of them; nullopt when unreadable
// or longer.
std::optional<std::string> ReadZipEntry(zip_t* archive, zip_int64_t index, std::int64_t limit) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return std::nullopt;
  // The declared size is tested before the buffer is allocated, so an entry cannot claim more
  // memory than the limit. The cast to unsigned needs a limit that is not negative.
  if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(limit)) return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) return std::nullopt;
  std::string out(static_cast<std::size_t>(stat.size), '\0');
  zip_int64_t total = 0;
  // zip_fread may give fewer bytes than asked for, so it is called until the buffer is full. Zero
  // or less means the end or an error, and the short total is refused below.
  while (total < static_cast<zip_int64_t>(out.size())) {
    zip_int64_t got = zip_fread(file, out.data() + total, out.size() - static_cast<std::size_t>(total));
    if (got <= 0) break;
    total += got;
  }
  // One byte more would mean the stored size lied.
  char extra;
  const bool longer = zip_fread(file, &extra, 1) > 0;
  zip_fclose(file);
  if (total != static_cast<zip_int64_t>(out.size()) || longer) return std::nullopt;
  return out;
}

}  // namespace

// Defined here because destroying the unique_ptr needs the full Zip type, which the header only
// declares. Members are destroyed in reverse order, so the zip closes before the bytes it reads
// from are freed; keep bytes_ declared ahead of zip_.
ContentArchive::~ContentArchive() = default;

bool ContentArchive::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters, which would refuse names with UTF-8 letters.
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

// Tests each piece between slashes as a plain name: "Cars/rookie.json" passes as "Cars" and
// "rookie.json". "/a", "a/" and "a//b" each give an empty piece and fail, as does "a/../b". The
// limit of 512 counts bytes, not letters.
bool ContentArchive::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.size() > 512) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t end = name.find('/', start);
    std::string_view segment = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!IsPlainName(segment)) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Upper-case digits are refused because Read compares the text directly with Sha256Hex, which
// writes lower case.
bool ContentArchive::IsSha256Hex(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string ContentArchive::Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  // Each byte gives two digits, high half first: 0x9f becomes "9f". The 32 bytes of a SHA-256 so
  // make 64 characters.
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// The list does not change after Open, so the pointer stays valid as long as the archive does.
const ContentArchive::Entry* ContentArchive::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::shared_ptr<ContentArchive> ContentArchive::OpenFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Refuse(error, "cannot read " + file.string());
    return nullptr;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Open(std::move(bytes), error);
}

std::shared_ptr<ContentArchive> ContentArchive::Open(std::string bytes, std::string* error) {
  // make_shared cannot reach the private constructor, hence the plain new.
  std::shared_ptr<ContentArchive> self(new ContentArchive());
  // The bytes must be in their final place before the source is made: the source keeps a pointer
  // to them, not a copy, and the 0 tells libzip not to free them.
  self->bytes_ = std::move(bytes);
  self->zip_ = std::make_unique<Zip>();
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* source = zip_source_buffer_create(self->bytes_.data(), self->bytes_.size(), 0, &zerr);
  if (!source) {
    Refuse(error, "cannot read the archive");
    zip_error_fini(&zerr);
    return nullptr;
  }
  // ZIP_CHECKCONS adds stricter consistency checks on opening. On success the zip takes over the
  // source; on failure it is still ours to free.
  self->zip_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!self->zip_->archive) {
    zip_source_free(source);
    Refuse(error, std::string("not an archive: ") + zip_error_strerror(&zerr));
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  zip_t* archive = self->zip_->archive;

  const zip_int64_t count = zip_get_num_entries(archive, 0);
  // The extra one is the manifest itself, so at most 4097 entries pass. An archive with nothing
  // but its manifest is allowed.
  if (count < 1 || static_cast<std::size_t>(count) > kMaxEntries + 1) {
    Refuse(error, "the archive holds " + std::to_string(count) + " entries");
    return nullptr;
  }
  // Raw means names are compared as stored, with no guess at their character set; the loop over
  // the zip's entries and Read do the same.
  zip_int64_t manifestIndex = zip_name_locate(archive, manifest_entry, ZIP_FL_ENC_RAW);
  if (manifestIndex < 0) {
    Refuse(error, "the archive has no manifest");
    return nullptr;
  }
  std::optional<std::string> manifestText = ReadZipEntry(archive, manifestIndex, kMaxManifestBytes);
  if (!manifestText) {
    Refuse(error, "the manifest cannot be read");
    return nullptr;
  }
  std::string why;
  std::optional<nlohmann::json> manifest = engine::JsonReader::Parse(*manifestText, &why);
  if (!manifest || !manifest->is_object()) {
    Refuse(error, "the manifest is not a JSON object" + (why.empty() ? std::string() : ": " + why));
    return nullptr;
  }
  int format = 0;
  if (!manifest->contains("format") || !engine::JsonReader::ToNumber((*manifest)["format"], format) ||
      format != format_version) {
    Refuse(error, "the manifest's format is not " + std::to_string(format_version));
    return nullptr;
  }
  // The name is optional: missing or not a string, it stays empty and the archive still opens.
  if (auto it = manifest->find("name"); it != manifest->end() && it->is_string()) self->name_ = it->get<std::string>();
  auto list = manifest->find("entries");
  if (list == manifest->end() || !list->is_array() || list->size() > kMaxEntries) {
    Refuse(error, "the manifest lists no entries");
    return nullptr;
  }
  std::set<std::string> names;
  for (const nlohmann::json& item : *list) {
    Entry entry;
    // The tests run left to right, so each key is known to exist before it is indexed. The last
    // one also stores the size in the entry.
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("sha256") ||
        !item["sha256"].is_string() || !item.contains("size") ||
        !engine::JsonReader::ToNumber(item["size"], entry.size)) {
      Refuse(error, "a manifest entry lacks its name, size or SHA-256");
      return nullptr;
    }
    entry.name = item["name"].get<std::string>();
    entry.sha256 = item["sha256"].get<std::string>();
    // The manifest may not list itself, so its own name never gets into the set of expected names.
    if (!IsSafeEntryName(entry.name) || entry.name == manifest_entry) {
      Refuse(error, "the manifest names an entry unsafely: '" + entry.name + "'");
      return nullptr;
    }
    // The sign is tested here because Read later passes this size on as the unsigned limit for the
    // entry.
    if (entry.size < 0 || entry.size > kMaxEntryBytes || !IsSha256Hex(entry.sha256)) {
      Refuse(error, "the manifest entry '" + entry.name + "' has a bad size or SHA-256");
      return nullptr;
    }
    if (!names.insert(entry.name).second) {
      Refuse(error, "the manifest lists '" + entry.name + "' twice");
      return nullptr;
    }
    self->entries_.push_back(std::move(entry));
  }
  // The archive holds exactly the manifest and what it lists.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    const std::string name = raw ? raw : "";
    if (i == manifestIndex) continue;
    if (!IsSafeEntryName(name)) {
      Refuse(error, "the archive holds an unsafe entry name: '" + name + "'");
      return nullptr;
    }
    // Each name found is struck off the set, so an unlisted name and a second copy of a listed one
    // both fail here. With "a" and "b" listed, a zip holding "a" and "a" stops at the second "a".
    // A second manifest entry fails too, since that name is never in the set.
    if (!names.erase(name)) {
      Refuse(error, "the archive holds '" + name + "', which its manifest does not list");
      return nullptr;
    }
  }
  // Whatever was not struck off is listed but absent; the message names the first in sorted order.
  if (!names.empty()) {
    Refuse(error, "the archive lacks '" + *names.begin() + "', which its manifest lists");
    return nullptr;
  }
  return self;
}

std::optional<std::string> ContentArchive::Read(std::string_view name, std::string* error) const {
  const Entry* entry = Find(name);
  if (!entry) {
    Refuse(error, "no entry '" + std::string(name) + "'");
    return std::nullopt;
  }
  // The look-up uses the entry's own string, because libzip needs a terminated name and a
  // string_view need not be one.
  zip_int64_t index = zip_name_locate(zip_->archive, entry->name.c_str(), ZIP_FL_ENC_RAW);
  // The listed size serves as the limit, so a longer entry already comes back empty; the next test
  // catches a shorter one. The hash is worked out only once the size fits.
  std::optional<std::string> bytes = index < 0 ? std::nullopt : ReadZipEntry(zip_->archive, index, entry->size);
  if (!bytes || static_cast<std::int64_t>(bytes->size()) != entry->size) {
    Refuse(error, "the entry '" + entry->name + "' is not of its listed size");
    return std::nullopt;
  }
  if (Sha256Hex(*bytes) != entry->sha256) {
    Refuse(error, "the entry '" + entry->name + "' does not match its SHA-256");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ContentArchive::Build(const std::string& name,
                                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                                 std::string* error) {
  // The ordered kind keeps keys as inserted, so the manifest's text, and with it the archive,
  // depends only on the input and its order.
  nlohmann::ordered_json manifest;
  manifest["format"] = format_version;
  manifest["name"] = name;
  manifest["entries"] = nlohmann::ordered_json::array();
  std::set<std::string> names;
  for (const auto& [entryName, bytes] : entries) {
    if (!IsSafeEntryName(entryName) || entryName == manifest_entry) {
      Refuse(error, "unsafe entry name '" + entryName + "'");
      return std::nullopt;
    }
    if (!names.insert(entryName).second) {
      Refuse(error, "the entry '" + entryName + "' is given twice");
      return std::nullopt;
    }
    manifest["entries"].push_back(
        {{"name", entryName}, {"size", static_cast<std::int64_t>(bytes.size())}, {"sha256", Sha256Hex(bytes)}});
  }
  const std::string manifestText = manifest.dump(1);

  zip_error_t zerr;
  zip_error_init(&zerr);
  // No data and length 0 make an empty source in memory, which the zip is then written into.
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
  zip_error_fini(&zerr);
  if (!target) {
    Refuse(error, "cannot make an archive");
    return std::nullopt;
  }
  // Closing the zip gives up its hold on the target. This second reference keeps the target alive
  // so that the finished bytes can be read from it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
  if (!archive) {
    zip_source_free(target);
    Refuse(error, "cannot make an archive");
    return std::nullopt;
  }
  bool ok = true;
  // The source only points at the bytes, and libzip reads them in zip_close. The manifest text and
  // the caller's entries must therefore stay unchanged until then.
  auto add = [&](const std::string& entryName, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_int64_t index = source ? zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // A successful add hands the source to the zip; after a failed one it must be freed here.
    if (index < 0) {
      if (source) zip_source_free(source);
      ok = false;
      return;
    }
    // A fixed time stamp: the same entries give the same bytes, and so the same SHA-256.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
  };
  add(manifest_entry, manifestText);
  for (const auto& [entryName, bytes] : entries) add(entryName, bytes);
  if (!ok || zip_close(archive) != 0) {
    if (!ok) zip_discard(archive);
    zip_source_free(target);
    Refuse(error, "cannot write the archive");
    return std::nullopt;
  }
  std::string out;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The finished zip is copied out of the target; a read that falls short counts as failure.
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    out.resize(static_cast<std::size_t>(stat.size));
    zip_int64_t got = zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    if (got != static_cast<zip_int64_t>(out.size())) ok = false;
  } else {
    ok = false;
  }
  zip_source_free(target);
  if (!ok) {
    Refuse(error, "cannot read the archive back");
    return std::nullopt;
  }
  return out;
}

}  // namespace platform
