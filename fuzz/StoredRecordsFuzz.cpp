// Stored records: text under a preference key, read as each record type the game
// stores. Whatever the text, loading never crashes, and a loaded record saved back
// reads back whole and unchanged: nothing out of range is ever written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "driving/cars/CarTuningSaveData.h"
#include "driving/maps/MapConfig.h"
#include "economy/session/GamePassData.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/data/JsonData.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <typename T>
void LoadAndSaveBack(const std::string& text) {
  using framework::JsonData;
  engine::PlayerPrefs::SetString("record", text);
  const std::string saved = JsonData::ToJson(JsonData::Load<T>("record"));
  engine::PlayerPrefs::SetString("record", saved);
  engine::PlayerPrefs::DeleteKey("record_corrupt");
  const long long refused = engine::JsonReader::RefusedFields();
  FUZZ_CHECK(JsonData::ToJson(JsonData::Load<T>("record")) == saved);
  FUZZ_CHECK(engine::JsonReader::RefusedFields() == refused);
  FUZZ_CHECK(!engine::PlayerPrefs::HasKey("record_corrupt"));
}

// The progress record is read as its service reads it: part by part.
void LoadProgress(const std::string& text) {
  auto doc = engine::JsonReader::Parse<nlohmann::ordered_json>(text);
  if (!doc) return;
  const std::string saved = nlohmann::ordered_json(doc->get<economy::PlayerProgress>()).dump();
  auto again = engine::JsonReader::Parse<nlohmann::ordered_json>(saved);
  FUZZ_CHECK(again);
  FUZZ_CHECK(nlohmann::ordered_json(again->get<economy::PlayerProgress>()).dump() == saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();  // the store stays in memory: no file is opened
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LoadAndSaveBack<driving::CarTuningSaveData>(text);
  LoadAndSaveBack<driving::MapRecordsSaveData>(text);
  LoadAndSaveBack<economy::GamePassData>(text);
  LoadProgress(text);
  return 0;
}
