#pragma once
// CarHunterManager: the ordered list of car-hunting targets, a component of the
// persistent systems object reached through GameContext::CarHunterManager. The
// current target is the first one whose keys are still short; asking about a target
// creates its progress entry.

#include <memory>
#include <string>
#include <vector>

#include "driving/hunting/CarHunterSO.h"
#include "engine/core/Behaviour.h"

namespace driving {

struct CarHunterSE;

class CarHunterManager : public engine::Behaviour {
 public:
  // The shipped list: {"_carHunterSOs":["CarHunters/muscle", ...]}.
  static constexpr const char* kListAsset = "HuntTargets";

  std::vector<std::shared_ptr<CarHunterSO>> _carHunterSOs;

  // Fills the list from a list asset; targets that cannot be read are left out
  // (logged). False when the list itself is missing or unreadable.
  bool LoadTargets(const std::string& listAsset = kListAsset);

  // A target still lacks keys.
  bool IsHuntingAvailable();
  // The first target that lacks keys, or null.
  std::shared_ptr<CarHunterSO> GetTarget();

  // The hunt progress of the player's record, or null (logged) without one.
  static CarHunterSE* Progress();
};

struct CarHunterListData {
  std::vector<std::string> _carHunterSOs;
};
JSON_RECORD(CarHunterListData, _carHunterSOs)
inline void CheckRecordLimits(const CarHunterListData& list) {
  engine::JsonReader::RequireAtMost(list._carHunterSOs.size(), 256, "_carHunterSOs");
}

}  // namespace driving
