/*
 * Keeps the reward catalogue in the run's state and loads it on demand. An empty list stands for
 * not loaded, so a resource without usable rows is read again on each access.
 */
#include "quests/rewards/RewardsManager.h"

#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "quests/core/QuestConfigReader.h"

namespace quests {

namespace {

struct CatalogState {
  RewardCatalog catalog;
};

RewardCatalog& Catalog() { return engine::RunState<CatalogState>().catalog; }

}  // namespace

RewardCatalog& RewardsManager::RewardConfigCatalog() {
  if (Catalog().Configs.empty()) Init();
  return Catalog();
}

void RewardsManager::SetRewardConfigCatalog(RewardCatalog catalog) { Catalog() = std::move(catalog); }

void RewardsManager::Init() {
  Catalog().Configs = QuestConfigReader::ReadRows<Reward>(
      engine::Resources::LoadText(CONFIGNAME, ".json"), CONFIGNAME, [](const Reward& reward) -> std::string {
        // RewardData uses -1 for no assignment, so a day given such a row would still look
        // unassigned.
        if (reward.ID == -1) return "has the id -1, which stands for no reward";
        return {};
      });
}

}  // namespace quests
