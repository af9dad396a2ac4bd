#pragma once
// PlayerProgress: the player progress record, stored as one JSON text under
// "PlayerProgress": {"DailyQuestsData":{...},"PassData":{...},"CarHunterSE":{"HunterParams":[...]}}.
//
// The daily quests' state and the car-hunting progress are kept as the JSON their own
// modules read and write, so the record carries them unchanged. Reading is lenient
// part by part: a part that is missing or unreadable becomes a new one (logged when
// unreadable) and the other parts are kept.

#include <nlohmann/json.hpp>

#include "economy/session/GamePassData.h"

namespace economy {

struct PlayerProgress {
  nlohmann::json DailyQuestsData = nlohmann::json::object();
  GamePassData PassData;
  nlohmann::json CarHunterSE = {{"HunterParams", nlohmann::json::array()}};

  friend bool operator==(const PlayerProgress&, const PlayerProgress&) = default;
};

void to_json(nlohmann::json& j, const PlayerProgress& progress);
void from_json(const nlohmann::json& j, PlayerProgress& progress);

}  // namespace economy
