/*
 * Finds executors in a list built once, on first use. Callers share the same instance, so an
 * executor should hold no state that belongs to one reward.
 */
#include "quests/rewards/RewardsFactory.h"

#include "quests/rewards/MoneyRewardExecutor.h"

namespace quests {

const std::vector<std::shared_ptr<RewardExecutor>>& RewardsFactory::rewardExecutors() {
  static const std::vector<std::shared_ptr<RewardExecutor>> executors = {std::make_shared<MoneyRewardExecutor>()};
  return executors;
}

std::shared_ptr<RewardExecutor> RewardsFactory::CreateExecutor(const std::string& executorType) {
  for (const auto& executor : rewardExecutors()) {
    if (executorType == executor->TypeName()) return executor;
  }
  return nullptr;
}

}  // namespace quests
