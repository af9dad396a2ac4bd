#pragma once
// PlayerProgress: the player progress record, stored as one JSON text under
// "PlayerProgress": {"DailyQuestsData":{...},"PassData":{...},"CarHunterSE":{"HunterParams":[...]}}.
//
// The daily quests' state is the quests' own record (quests::DailyQuestsData); the
// car-hunting progress is kept as the JSON its module reads and writes, so the record
// carries it unchanged. Reading is lenient part by part: a part that is missing or
// unreadable becomes a new one (logged when unreadable) and the other parts are kept.

#include <nlohmann/json.hpp>

#include "economy/session/GamePassData.h"
#include "quests/daily/DailyQuestsData.h"

namespace economy {

struct PlayerProgress {
  quests::DailyQuestsData DailyQuestsData;
  GamePassData PassData;
  nlohmann::ordered_json CarHunterSE = {{"HunterParams", nlohmann::ordered_json::array()}};

  friend bool operator==(const PlayerProgress&, const PlayerProgress&) = default;
};

void to_json(nlohmann::ordered_json& j, const PlayerProgress& progress);
void from_json(const nlohmann::ordered_json& j, PlayerProgress& progress);

}  // namespace economy
