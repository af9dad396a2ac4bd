#pragma once
// MoneyRewardExecutor: a coin reward, its parameters {"amount":1000}. It pays only a
// readable amount above 0, and only when there is a coin balance to add to.

#include <string>

#include "framework/data/JsonRecord.h"
#include "quests/rewards/RewardExecutor.h"

namespace quests {

struct MoneyParamSE {
  int amount = 0;
};
JSON_RECORD(MoneyParamSE, amount)

class MoneyRewardExecutor : public RewardExecutor {
 public:
  static constexpr const char* kTypeName = "MoneyRewardExecutor";
  // The text key of the reward's name, "{0} coins" with the amount.
  static constexpr const char* kDescriptionKey = "GetCoinsReward";

  const char* TypeName() const override { return kTypeName; }
  bool Execute(const std::string& rewardParams) override;
  std::string GetLocalizedDescription(const std::string& rewardParams) override;
};

}  // namespace quests
