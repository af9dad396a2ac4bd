/*
 * Converts the progress record to and from a JSON object of three parts. Reading starts from a
 * default record and takes each part separately, so one bad part leaves the others intact.
 * Refusals go through JsonReader, whose count PlayerProgressService compares around the load.
 */
#include "economy/session/PlayerProgress.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"

namespace economy {

void to_json(nlohmann::ordered_json& j, const PlayerProgress& progress) {
  j = nlohmann::ordered_json::object();
  j["DailyQuestsData"] = progress.DailyQuestsData;
  j["PassData"] = progress.PassData;
  j["CarHunterSE"] = progress.CarHunterSE;
}

void from_json(const nlohmann::ordered_json& j, PlayerProgress& progress) {
  // Drops whatever the caller's record held, so absent parts end up at their defaults.
  progress = PlayerProgress{};
  if (!j.is_object()) {
    engine::Debug::LogError("PlayerProgress: the stored record is not an object; starting a new one");
    return;
  }
  // Counted as refused fields, so the reader knows the record did not read whole.
  auto unreadable = [&j](const char* part) { engine::JsonReader::LogRefused("PlayerProgress", part, j.at(part), "is unreadable"); };
  if (auto it = j.find("DailyQuestsData"); it != j.end()) {
    try {
      progress.DailyQuestsData = it->get<quests::DailyQuestsData>();
    } catch (const std::exception&) {
      progress.DailyQuestsData = quests::DailyQuestsData{};
      unreadable("DailyQuestsData");
    }
  }
  if (auto it = j.find("PassData"); it != j.end()) {
    try {
      progress.PassData = it->get<GamePassData>();
    } catch (const nlohmann::ordered_json::exception&) {
      // When get throws, the assignment has not happened, so PassData still holds its default.
      unreadable("PassData");
    }
  }
  if (auto it = j.find("CarHunterSE"); it != j.end()) {
    // An absent HunterParams reads as an empty array here and passes: {} is accepted and completed
    // below, while {"HunterParams":5} is refused.
    if (it->is_object() && it->value("HunterParams", nlohmann::ordered_json::array()).is_array()) {
      progress.CarHunterSE = *it;
      if (!progress.CarHunterSE.contains("HunterParams")) progress.CarHunterSE["HunterParams"] = nlohmann::ordered_json::array();
    } else {
      unreadable("CarHunterSE");
    }
  }
}

}  // namespace economy
