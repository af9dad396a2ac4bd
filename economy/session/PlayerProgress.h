#pragma once
// PlayerProgress: the player progress record, stored as one JSON text under
// "PlayerProgress": {"DailyQuestsData":{...},"PassData":{...},"CarHunterSE":{"HunterParams":[...]}}.
//
// The daily quests' state is the quests' own record (quests::DailyQuestsData) and the
// car-hunting progress the hunt's (driving::CarHunterSE). Reading is lenient part by
// part: a part that is missing or unreadable becomes a new one (logged when
// unreadable) and the other parts are kept.

#include <nlohmann/json.hpp>

#include "driving/hunting/CarHunterSE.h"
#include "economy/session/GamePassData.h"
#include "quests/daily/DailyQuestsData.h"

namespace economy {

struct PlayerProgress {
  quests::DailyQuestsData DailyQuestsData;
  GamePassData PassData;
  driving::CarHunterSE CarHunterSE;

  friend bool operator==(const PlayerProgress&, const PlayerProgress&) = default;
};

void to_json(nlohmann::ordered_json& j, const PlayerProgress& progress);
void from_json(const nlohmann::ordered_json& j, PlayerProgress& progress);

}  // namespace economy
