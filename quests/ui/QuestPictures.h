#pragma once
// QuestPictures: the pictures of the daily quests and rewards, drawn in code by name:
//   "Rewards/Coins", "Rewards/CoinStack", "Rewards/Chest" (reward pictures),
//   "Quests/Easy", "Quests/Medium", "Quests/Hard" (task row backgrounds),
//   "Quests/Check" (a check mark), "DailyReward/Active", "DailyReward/Passed" (the
//   login reward's day tiles). An unknown name answers null. Each picture is drawn
//   once per run.

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace quests {

class QuestPictures {
 public:
  static constexpr const char* kCoins = "Rewards/Coins";
  static constexpr const char* kCoinStack = "Rewards/CoinStack";
  static constexpr const char* kChest = "Rewards/Chest";
  static constexpr const char* kEasy = "Quests/Easy";
  static constexpr const char* kMedium = "Quests/Medium";
  static constexpr const char* kHard = "Quests/Hard";
  static constexpr const char* kCheck = "Quests/Check";
  static constexpr const char* kTileActive = "DailyReward/Active";
  static constexpr const char* kTilePassed = "DailyReward/Passed";

  QuestPictures() = delete;

  static std::shared_ptr<engine::Sprite> Load(std::string_view name);
};

}  // namespace quests
