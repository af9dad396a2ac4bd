#pragma once
// RewardManager: today's daily reward. A day without one gets the least-received
// reward of the catalogue (ties to the earliest); it can be claimed once. A claim
// that cannot pay (no executor, unreadable parameters) is logged and leaves the
// reward unclaimed.

#include "quests/rewards/Reward.h"
#include "quests/rewards/RewardData.h"
#include "quests/rewards/RewardsUsedParams.h"

namespace quests {

class RewardManager {
 public:
  RewardManager(quests::RewardData& rewardData, quests::RewardsUsedParams& rewardsUsedParams)
      : _rewardData(rewardData), _rewardsUsedParams(rewardsUsedParams) {}

  // Today's reward, or null when there is none (empty catalogue, unknown id).
  Reward* GetReward() { return _hasReward ? &_reward : nullptr; }
  void ValidateReward();
  bool IsCanClaimReward() const { return !_rewardData.IsReceived; }
  // True when the reward was paid now.
  bool ClaimReward();
  // The least-received reward; false (logged "Rewards array empty!!") without one.
  bool GetRewardForToday(Reward& reward) const;

 private:
  Reward _reward;
  bool _hasReward = false;
  quests::RewardData& _rewardData;
  quests::RewardsUsedParams& _rewardsUsedParams;
};

}  // namespace quests
