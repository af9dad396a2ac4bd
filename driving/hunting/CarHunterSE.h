#pragma once
// CarHunterSE: the player's car-hunting progress, kept inside the player progress
// record: one entry per hunt target id, in the order the targets were first asked
// about, with the keys collected so far. {"HunterParams":[{"id":1,"collectedKeysCount":2}]}

#include <vector>

#include "framework/data/JsonRecord.h"

namespace driving {

class CarHunterSO;

struct CarHunterSE {
  struct CarHunterParamSE {
    int id = 0;
    int collectedKeysCount = 0;
    friend bool operator==(const CarHunterParamSE&, const CarHunterParamSE&) = default;
  };

  // Far more than the game has targets; a longer stored list is refused.
  static constexpr std::size_t kMaxEntries = 1024;

  std::vector<CarHunterParamSE> HunterParams;

  // The entry of a target; appended with 0 keys when there is none, so every look-up
  // creates the entry it asks about.
  CarHunterParamSE& GetParam(int id);
  void AddKey(int id);
  // The target's keys are at least the keys it needs.
  bool IsAllKeysCollected(const CarHunterSO& target);

  friend bool operator==(const CarHunterSE&, const CarHunterSE&) = default;
};
JSON_RECORD(CarHunterSE::CarHunterParamSE, id, collectedKeysCount)
JSON_RECORD(CarHunterSE, HunterParams)
inline void CheckRecordLimits(const CarHunterSE& record) {
  engine::JsonReader::RequireAtMost(record.HunterParams.size(), CarHunterSE::kMaxEntries, "HunterParams");
}

}  // namespace driving
