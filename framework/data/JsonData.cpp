/*
 * Does the work of JsonData that needs no record type; the header's templates convert records and
 * call in here for the registry, corrupt copies and files. A typed entry is parsed twice: first as
 * the pair, then its Value by the parser registered under its Key. File failures return false,
 * while bad typed entries throw.
 */
#include "framework/data/JsonData.h"

#include <fstream>
#include <sstream>

namespace framework {

// Built on first call, so types can be registered even during static initialization.
JsonData::TypeRegistry& JsonData::Registry() {
  static TypeRegistry registry;
  return registry;
}

JsonData::KeyValuePair JsonData::ParsePair(const std::string& json) {
  auto doc = engine::JsonReader::ParseOrThrow(json);
  // Value must be a string holding JSON text; a nested object there throws.
  return KeyValuePair{doc.at("Key").get<std::string>(), doc.at("Value").get<std::string>()};
}

std::any JsonData::DeserializeObjectWithType(const std::string& json) {
  KeyValuePair pair = ParsePair(json);
  auto& parsers = Registry().parsers;
  auto it = parsers.find(pair.Key);
  if (it == parsers.end()) throw std::invalid_argument("JsonData: unknown record type '" + pair.Key + "'");
  return it->second(pair.Value);
}

void JsonData::KeepCorruptCopy(const std::string& prefsKey, const std::string& text, bool partly) {
  const std::string copyKey = prefsKey + CorruptSuffix;
  // A later corrupt record under the same key overwrites this copy.
  engine::PlayerPrefs::SetString(copyKey, text);
  engine::Debug::LogError(engine::Str("JsonData: the record under '", prefsKey, "' ",
                                      partly ? "did not read whole; some fields keep their defaults"
                                             : "is corrupt; using a fresh one",
                                      " (the stored text is kept under '", copyKey, "')"));
}

std::string JsonData::WithJsonExtension(const std::string& path) {
  // Matches anywhere in the path: "save" becomes "save.json", but "a.json.bak" stays as it is.
  return path.find(".json") == std::string::npos ? path + ".json" : path;
}

std::string JsonData::Join(const std::string& folder, const std::string& file) {
  if (folder.empty()) return file;
  return folder.back() == '/' ? folder + file : folder + "/" + file;
}

bool JsonData::WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Write beside the file, then rename over it: a crash leaves the old or the new file.
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a failed open, including when the folder could not be created.
    if (!out.flush()) {
      engine::Debug::LogError("JsonData: cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    engine::Debug::LogError("JsonData: cannot replace " + path + ": " + ec.message());
    return false;
  }
  return true;
}

bool JsonData::ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file gives empty text and true, not a missing file.
  text = buffer.str();
  return true;
}

}  // namespace framework
