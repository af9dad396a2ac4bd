#pragma once
// RewardExecutor: pays one kind of reward from its parameters (a JSON text of the
// reward's row) and names it for the screens. Execute answers whether it paid; a
// reward that was not paid is not marked received.

#include <string>

namespace quests {

class RewardExecutor {
 public:
  virtual ~RewardExecutor() = default;
  // The name the reward catalogue gives the executor ("MoneyRewardExecutor").
  virtual const char* TypeName() const = 0;
  virtual bool Execute(const std::string& rewardParams) = 0;
  virtual std::string GetLocalizedDescription(const std::string& rewardParams) = 0;
};

}  // namespace quests
