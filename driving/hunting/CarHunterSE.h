#pragma once
// CarHunterSE: the car-hunting progress kept in the player progress record: the keys
// collected per hunt target, one entry per target id in the order they were first
// asked about. Asking about a target creates its entry with 0 keys, so the saved
// progress lists every target looked at.
//
//   CarHunterSE hunt = CarHunterSE::Of(progress);   // a copy of the record's part
//   bool unlocked = hunt.IsAllKeysCollected(target);
//   hunt.StoreIn(progress);                          // with the entries it created

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/JsonRecord.h"

namespace economy {
struct PlayerProgress;
}

namespace driving {

class CarHunterSO;

struct CarHunterParamSE {
  std::int32_t id = 0;
  std::int32_t collectedKeysCount = 0;
};
JSON_RECORD(CarHunterParamSE, id, collectedKeysCount)

class CarHunterSE {
 public:
  std::vector<CarHunterParamSE> HunterParams;

  // The first entry of the id, appended with 0 keys when there is none.
  CarHunterParamSE& GetParam(int id);
  void AddKey(int id) { ++GetParam(id).collectedKeysCount; }
  bool IsAllKeysCollected(const CarHunterSO& target);

  // The record's part; an unreadable part reads as no progress (logged).
  static CarHunterSE Of(const economy::PlayerProgress& progress);
  void StoreIn(economy::PlayerProgress& progress) const;
};
JSON_RECORD(CarHunterSE, HunterParams)
inline void CheckRecordLimits(const CarHunterSE& hunt) {
  engine::JsonReader::RequireAtMost(hunt.HunterParams.size(), 1024, "HunterParams");
}

}  // namespace driving
