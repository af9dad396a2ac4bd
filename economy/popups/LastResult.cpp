/*
 * Stores one ride result as JSON text in the player preferences and reads it back with checks.
 * Save writes through ToJson, Read parses the text and either returns a checked result or goes
 * through a single refusal path, and Clear removes the key. There is one slot, so a later ride
 * replaces the earlier one.
 */
#include "economy/popups/LastResult.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlayerPrefs.h"

namespace economy {

std::string LastResult::ToJson() const {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["maxSpeed"] = maxSpeed;
  j["maxDrift"] = maxDrift;
  j["sceneName"] = sceneName;
  return j.dump();
}

void LastResult::Save(int score, int maxSpeed, int maxDrift, const std::string& sceneName) {
  if (score <= 0) return;
  engine::PlayerPrefs::SetString(PrefsKey, LastResult{score, maxSpeed, maxDrift, sceneName}.ToJson());
  engine::PlayerPrefs::Save();
}

std::optional<LastResult> LastResult::Read() {
  const std::string text = engine::PlayerPrefs::GetString(PrefsKey);
  if (text.empty()) return std::nullopt;
  auto refuse = [](const std::string& why) -> std::optional<LastResult> {
    engine::Debug::LogWarning("LastResult: the stored ride result is refused (" + why + ")");
    // Deleting the refused text means the next Read finds nothing and does not log it again.
    Clear();
    return std::nullopt;
  };
  std::string why;
  auto doc = engine::JsonReader::Parse(text, &why);
  if (!doc || !doc->is_object()) return refuse("not a JSON object " + why);
  LastResult result;
  const char* what = "LastRaceResult";
  // The score is the one mandatory field; a failed read of the speed, drift or scene name does not
  // refuse the result.
  if (!engine::JsonReader::ReadNumber(*doc, "score", result.score, what)) return refuse("no score");
  engine::JsonReader::ReadNumber(*doc, "maxSpeed", result.maxSpeed, what);
  engine::JsonReader::ReadNumber(*doc, "maxDrift", result.maxDrift, what);
  if (doc->contains("sceneName") && (*doc)["sceneName"].is_string()) result.sceneName = (*doc)["sceneName"].get<std::string>();
  // The largest accepted score is 1073741823, which doubles to 2147483646 and still fits an int.
  if (result.score <= 0 || result.score > kMaxScore) return refuse("score out of range");
  if (result.sceneName.size() > kMaxSceneNameBytes) return refuse("scene name too long");
  return result;
}

void LastResult::Clear() { engine::PlayerPrefs::DeleteKey(PrefsKey); }

}  // namespace economy
