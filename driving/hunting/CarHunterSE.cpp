#include "driving/hunting/CarHunterSE.h"

#include <exception>
#include <utility>

#include "driving/hunting/CarHunterSO.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/Debug.h"

namespace driving {

CarHunterParamSE& CarHunterSE::GetParam(int id) {
  for (CarHunterParamSE& param : HunterParams) {
    if (param.id == id) return param;
  }
  HunterParams.push_back({id, 0});
  return HunterParams.back();
}

bool CarHunterSE::IsAllKeysCollected(const CarHunterSO& target) {
  return GetParam(target.ID()).collectedKeysCount >= target.KeysTarget();
}

CarHunterSE CarHunterSE::Of(const economy::PlayerProgress& progress) {
  CarHunterSE hunt;
  try {
    from_json(progress.CarHunterSE, hunt);
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("Car hunt: the progress is unreadable (", e.what(), "); counted as none"));
    hunt = {};
  }
  return hunt;
}

void CarHunterSE::StoreIn(economy::PlayerProgress& progress) const {
  nlohmann::ordered_json j;
  to_json(j, *this);
  progress.CarHunterSE = std::move(j);
}

}  // namespace driving
