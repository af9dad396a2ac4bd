#pragma once
// RewardData: today's daily reward, {ID, IsReceived}; ID -1 means none is assigned.

#include "framework/data/JsonRecord.h"

namespace quests {

struct RewardData {
  int ID = -1;
  bool IsReceived = false;

  bool IsRewardAssigned() const { return ID != -1; }
  void Clear() {
    ID = -1;
    IsReceived = false;
  }
  friend bool operator==(const RewardData&, const RewardData&) = default;
};
JSON_RECORD(RewardData, ID, IsReceived)

}  // namespace quests
