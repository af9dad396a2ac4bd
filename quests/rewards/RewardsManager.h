#pragma once
// RewardsManager: the daily reward catalogue of the run, read from the text resource
// "rewards_configs_catalog" on the first read that finds it empty; a setter replaces
// it. Rows that do not read whole are dropped (logged).

#include "quests/rewards/Reward.h"

namespace quests {

class RewardsManager {
 public:
  static constexpr const char* CONFIGNAME = "rewards_configs_catalog";

  RewardsManager() = delete;

  static RewardCatalog& RewardConfigCatalog();
  static void SetRewardConfigCatalog(RewardCatalog catalog);
  static void Init();
};

}  // namespace quests
