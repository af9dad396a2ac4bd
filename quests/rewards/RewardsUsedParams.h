#pragma once
// RewardsUsedParams: how many times each daily reward was received, as
// {"_rewardParams":[{"ID":1,"Count":2}]}.

#include <vector>

#include "framework/data/JsonRecord.h"

namespace quests {

struct RewardParam {
  int ID = 0;
  int Count = 0;
  friend bool operator==(const RewardParam&, const RewardParam&) = default;
};
JSON_RECORD(RewardParam, ID, Count)

struct RewardsUsedParams {
  static constexpr std::size_t kMaxEntries = 256;

  std::vector<RewardParam> _rewardParams;

  // The entry of the id gets the count; without one an entry is added.
  void AddOrUpdate(int id, int count) {
    for (auto& entry : _rewardParams) {
      if (entry.ID == id) {
        entry.Count = count;
        return;
      }
    }
    _rewardParams.push_back({id, count});
  }
  // The count of the first entry of the id; 0 without one.
  int GetCount(int id) const {
    for (const auto& entry : _rewardParams) {
      if (entry.ID == id) return entry.Count;
    }
    return 0;
  }
  friend bool operator==(const RewardsUsedParams&, const RewardsUsedParams&) = default;
};
JSON_RECORD(RewardsUsedParams, _rewardParams)

inline void CheckRecordLimits(const RewardsUsedParams& params) {
  engine::JsonReader::RequireAtMost(params._rewardParams.size(), RewardsUsedParams::kMaxEntries, "_rewardParams");
}

}  // namespace quests
