/*
 * Picks today's reward and pays it out, working on reward data and receive counts held by
 * reference, so changes land directly in the owner's objects. ValidateReward has to run before
 * ClaimReward, since only it sets _hasReward. Each paid claim raises the count that steers later
 * choices.
 */
#include "quests/rewards/RewardManager.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "economy/analytics/PlayerAnalytics.h"
#include "engine/core/Debug.h"
#include "quests/rewards/RewardsManager.h"

namespace quests {

void RewardManager::ValidateReward() {
  // Cleared first, so both an empty catalogue and an unknown id leave GetReward null and block
  // claiming.
  _hasReward = false;
  if (!_rewardData.IsRewardAssigned()) {
    if (!GetRewardForToday(_reward)) return;
    _hasReward = true;
    _rewardData.ID = _reward.ID;
    return;
  }
  for (const Reward& reward : RewardsManager::RewardConfigCatalog().Configs) {
    if (reward.ID == _rewardData.ID) {
      _reward = reward;
      _hasReward = true;
      return;
    }
  }
  engine::Debug::LogError(engine::Str("RewardManager: today's reward ", _rewardData.ID, " is not in the catalogue"));
}

bool RewardManager::GetRewardForToday(Reward& reward) const {
  const auto& configs = RewardsManager::RewardConfigCatalog().Configs;
  if (configs.empty()) {
    engine::Debug::LogError("Rewards array empty!!");
    return false;
  }
  std::vector<std::pair<const Reward*, int>> pairs;
  pairs.reserve(configs.size());
  for (const Reward& r : configs) pairs.emplace_back(&r, _rewardsUsedParams.GetCount(r.ID));
  // Counts of 2, 0 and 0 for ids 1, 2 and 3 choose id 2, because a stable sort keeps catalogue
  // order among equals.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  reward = *pairs.front().first;
  return true;
}

bool RewardManager::ClaimReward() {
  if (_rewardData.IsReceived || !_hasReward) return false;
  if (!_reward.Execute()) {
    engine::Debug::LogError(engine::Str("RewardManager: the reward ", _reward.ID, " could not be paid; it stays unclaimed"));
    return false;
  }
  // Marked only after payment, so a failed claim can be tried again.
  _rewardData.IsReceived = true;
  const int count = _rewardsUsedParams.GetCount(_reward.ID);
  _rewardsUsedParams.AddOrUpdate(_reward.ID, count == INT_MAX ? count : count + 1);
  economy::PlayerAnalytics::SendRewardReceived("Daily", _reward.ID);
  return true;
}

}  // namespace quests
