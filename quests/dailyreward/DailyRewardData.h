#pragma once
// DailyRewardData: the daily login reward's record, under "dailyRewardData" as
//   {"dayOfMonth":5,"rewardIndex":3,"adsShownCount":0,"date":"2026-03-05"}
// dayOfMonth: the local day of the month of the last gift (the day before the first
// contact until one is collected); rewardIndex: the gifts collected so far (the tile is
// rewardIndex mod 5); adsShownCount: a copy of the preference "adsShownCount"; date: the
// full local date of dayOfMonth. Older records have no date: they tell the day by
// dayOfMonth alone until they are written again.

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/data/JsonRecord.h"

namespace quests {

struct DailyRewardData {
  static constexpr int kTiles = 5;

  int dayOfMonth = 0;
  int rewardIndex = 0;
  int adsShownCount = 0;
  std::optional<std::string> date;

  // The record of a gift collected on a day (its day of the month and its full date).
  static DailyRewardData ForDay(engine::DateTime day, int rewardIndex, int adsShownCount);
  // The record of a first contact on a day, before any gift: the day before it (day of
  // the month minus one, 0 on the first of a month), no gift collected.
  static DailyRewardData BeforeDay(engine::DateTime day, int adsShownCount);
  // Whether the record's day is that day: by the full date when it has a readable one,
  // else by the day of the month.
  bool IsDay(engine::DateTime day) const;
  // The tile of the next gift, 0 to 4 (a negative count from a damaged record too).
  int TileIndex() const { return ((rewardIndex % kTiles) + kTiles) % kTiles; }

  friend bool operator==(const DailyRewardData&, const DailyRewardData&) = default;
};
JSON_RECORD(DailyRewardData, dayOfMonth, rewardIndex, adsShownCount, date)

}  // namespace quests
