/*
 * Finds or creates the progress entry of a target id and counts its keys; AddKey and
 * IsAllKeysCollected both go through GetParam.
 */
#include "driving/hunting/CarHunterSE.h"

#include <algorithm>
#include <limits>

#include "driving/hunting/CarHunterSO.h"

namespace driving {

// The returned reference points into the vector, so a later call that appends an entry can
// invalidate it.
CarHunterSE::CarHunterParamSE& CarHunterSE::GetParam(int id) {
  auto it = std::find_if(HunterParams.begin(), HunterParams.end(), [id](const auto& p) { return p.id == id; });
  if (it != HunterParams.end()) return *it;
  HunterParams.push_back({id, 0});
  return HunterParams.back();
}

void CarHunterSE::AddKey(int id) {
  CarHunterParamSE& param = GetParam(id);
  if (param.collectedKeysCount < std::numeric_limits<int>::max()) ++param.collectedKeysCount;
}

bool CarHunterSE::IsAllKeysCollected(const CarHunterSO& target) {
  return GetParam(target.ID()).collectedKeysCount >= target.KeysTarget();
}

}  // namespace driving
