#pragma once
// Reward: one row of the daily reward catalogue "rewards_configs_catalog":
//   {"Configs":[{"ID":1,"Description":"..","Info":"..","ImagePath":"Rewards/Coins",
//                "RewardType":"MoneyRewardExecutor","RewardParams":"{\"amount\":1000}"}]}
// RewardType names the executor that pays it; RewardParams is the JSON text handed to
// it. The picture is drawn in code by its path (none for an unknown path).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "framework/data/JsonRecord.h"
#include "quests/rewards/RewardExecutor.h"

namespace quests {

struct Reward {
  int ID = 0;
  std::string Description;
  std::string Info;
  std::string ImagePath;
  std::string RewardType;
  std::string RewardParams;
  // The executor found at the last Execute or GetLocalizedDescription (not saved).
  std::shared_ptr<quests::RewardExecutor> RewardExecutor;

  // Pays the reward; false (logged) when it names no executor or was not paid.
  bool Execute();
  // Empty (logged) when it names no executor.
  std::string GetLocalizedDescription();
  std::shared_ptr<engine::Sprite> GetSprite() const;

 private:
  bool FindExecutor();
};
JSON_RECORD(Reward, ID, Description, Info, ImagePath, RewardType, RewardParams)

struct RewardCatalog {
  std::vector<Reward> Configs;
};

}  // namespace quests
