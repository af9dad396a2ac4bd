/*
 * Brings a car's legacy tuning out of the preference store, or out of an older JSON file that it
 * first moves into the store. Load picks the source, ReadFile and Parse turn it into a record, and
 * Save writes a record back under the same key. The store takes precedence over the file, and a
 * file is deleted only after a successful save of the store.
 */
#include "economy/migrations/CarTuning.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlayerPrefs.h"

namespace economy {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

// Returns false for a file that is missing, cannot be opened, fails while being read or is larger
// than MaxFileBytes; the size is tested before any text is loaded.
bool ReadFile(const fs::path& file, std::string& text) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec || size > MaxFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Turns both kinds of failure, text that is not a JSON object and fields that do not convert, into
// one std::runtime_error naming the car, so callers have a single type to catch.
CarTuning Parse(const std::string& carName, const std::string& text) {
  std::string error;
  auto doc = engine::JsonReader::Parse(text, &error);
  if (!doc || !doc->is_object()) {
    throw std::runtime_error("the legacy tuning of '" + carName + "' cannot be read: " + (doc ? "not an object" : error));
  }
  try {
    return doc->get<CarTuning>();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("the legacy tuning of '" + carName + "' cannot be read: " + e.what());
  }
}

}  // namespace

CarTuning CarTuning::Load(const std::string& carName, bool& requireDefault) {
  const std::string key = PrefsKey(carName);
  // The car name becomes part of a path, so a name that is empty, a dot entry or contains a
  // separator never counts as having a file. Such a name can still be found under its key.
  const bool plainName = !carName.empty() && carName != "." && carName != ".." &&
                         carName.find_first_of("/\\") == std::string::npos;
  const fs::path file = engine::Application::PersistentDataPath() / (carName + ".json");
  std::error_code ec;
  const bool hasFile = plainName && fs::is_regular_file(file, ec);
  std::string text;
  if (engine::PlayerPrefs::HasKey(key)) {
    text = engine::PlayerPrefs::GetString(key);
    // A file whose text already moved into the store (an import cut short before the
    // file went) is deleted now.
    std::string fileText;
    // The file must match the stored text exactly; one that differs is kept, and the stored text
    // is still the one used.
    if (hasFile && ReadFile(file, fileText) && fileText == text && engine::PlayerPrefs::Save()) fs::remove(file, ec);
  } else if (hasFile) {
    if (!ReadFile(file, text)) throw std::runtime_error("the legacy tuning file of '" + carName + "' cannot be read");
    Parse(carName, text);  // an unreadable file stays where it is
    engine::PlayerPrefs::SetString(key, text);
    // The file goes only once its text is on disk in the store.
    if (!engine::PlayerPrefs::Save()) throw std::runtime_error("the legacy tuning of '" + carName + "' could not be saved");
    engine::Debug::LogDebug("CarTuning: the legacy tuning file of '" + carName + "' is in the store; deleting the file.");
    fs::remove(file, ec);
    if (ec) engine::Debug::LogWarning("CarTuning: cannot delete " + file.string() + ": " + ec.message());
  } else {
    requireDefault = true;
    return CarTuning{};
  }
  CarTuning tuning = Parse(carName, text);
  requireDefault = false;
  // Only x, the stage in use, is limited: 5 becomes 3 and -1 becomes 0, while y is left as read.
  for (engine::Vector2Int* stage : {&tuning.topSpeed, &tuning.acceleration, &tuning.braking, &tuning.handling}) {
    stage->x = std::clamp(stage->x, 0, 3);
  }
  return tuning;
}

void CarTuning::Save(const std::string& carName, const CarTuning& tuning) {
  if (carName.empty()) return;
  engine::PlayerPrefs::SetString(PrefsKey(carName), nlohmann::json(tuning).dump());
  engine::PlayerPrefs::Save();
}

}  // namespace economy
