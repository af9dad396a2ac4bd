/*
 * Builds the records for a collected gift and for a first contact, and tells whether a record
 * belongs to a given day. The full date decides where it can, because a day number alone comes
 * round again every month.
 */
#include "quests/dailyreward/DailyRewardData.h"

namespace quests {

namespace {
constexpr const char* kDateFormat = "yyyy-MM-dd";
}

DailyRewardData DailyRewardData::ForDay(engine::DateTime day, int rewardIndex, int adsShownCount) {
  DailyRewardData data;
  data.dayOfMonth = day.Day();
  data.rewardIndex = rewardIndex;
  data.adsShownCount = adsShownCount;
  data.date = day.ToString(kDateFormat);
  return data;
}

DailyRewardData DailyRewardData::BeforeDay(engine::DateTime day, int adsShownCount) {
  DailyRewardData data;
  // On 1 March 2026 this is 0, which matches no day, while date becomes "2026-02-28".
  data.dayOfMonth = day.Day() - 1;
  data.adsShownCount = adsShownCount;
  data.date = day.Date().AddDays(-1).ToString(kDateFormat);
  return data;
}

bool DailyRewardData::IsDay(engine::DateTime day) const {
  // Ten is the length of yyyy-MM-dd text; any other length falls back to the day number.
  if (date && date->size() == 10) return *date == day.ToString(kDateFormat);
  return dayOfMonth == day.Day();
}

}  // namespace quests
