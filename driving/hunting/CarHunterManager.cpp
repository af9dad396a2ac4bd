/*
 * Loads the ordered list of hunt targets and picks the current one by checking each against the
 * player's progress. The choice is not cached: IsHuntingAvailable and GetTarget walk the list on
 * each call, so a completed target is passed over at once.
 */
#include "driving/hunting/CarHunterManager.h"

#include "driving/hunting/CarHunterSE.h"
#include "economy/session/PlayerProgress.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"

namespace driving {

bool CarHunterManager::LoadTargets(const std::string& listAsset) {
  // Cleared first, so a failed load leaves an empty list and therefore no hunt.
  _carHunterSOs.clear();
  auto list = engine::Resources::Load<CarHunterListData>(listAsset);
  if (!list) {
    engine::Debug::LogError(engine::Str("CarHunterManager: no hunt target list '", listAsset, "'"));
    return false;
  }
  for (const std::string& path : list->_carHunterSOs) {
    if (auto target = CarHunterSO::Load(path)) _carHunterSOs.push_back(std::move(target));
  }
  return true;
}

CarHunterSE* CarHunterManager::Progress() {
  economy::PlayerProgress* progress = framework::GameContext::PlayerProgress();
  return progress ? &progress->CarHunterSE : nullptr;
}

std::shared_ptr<CarHunterSO> CarHunterManager::GetTarget() {
  CarHunterSE* progress = Progress();
  if (!progress) return nullptr;
  // List order decides: with targets at 3/3, 1/2 and 0/2 keys, the second is returned.
  for (const auto& target : _carHunterSOs) {
    if (target && !progress->IsAllKeysCollected(*target)) return target;
  }
  return nullptr;
}

bool CarHunterManager::IsHuntingAvailable() { return GetTarget() != nullptr; }

}  // namespace driving
