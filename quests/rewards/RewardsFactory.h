#pragma once
// RewardsFactory: the reward executors by the name the reward catalogue gives them;
// the coin reward is the only one.

#include <memory>
#include <string>
#include <vector>

#include "quests/rewards/RewardExecutor.h"

namespace quests {

class RewardsFactory {
 public:
  RewardsFactory() = delete;

  // The executor of that exact name, or null.
  static std::shared_ptr<RewardExecutor> CreateExecutor(const std::string& executorType);

 private:
  static const std::vector<std::shared_ptr<RewardExecutor>>& rewardExecutors();
};

}  // namespace quests
