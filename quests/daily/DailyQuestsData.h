#pragma once
// DailyQuestsData: the daily quests' state, kept in the player progress record as
//   {"_resetDateTime":"12/19/2026 00:00:00","Day":3,"QuestsSave":{"_save":[...]},
//    "RewardData":{"ID":1,"IsReceived":false},"RewardsUsedParams":{"_rewardParams":[...]},
//    "IsDailyQuestWindowVisited":false}
// _resetDateTime is the local moment the current day ends (month/day/year
// hours:minutes:seconds); a new record holds the minimum date, so its day ends at once.

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/data/JsonRecord.h"
#include "quests/core/QuestsSave.h"
#include "quests/rewards/RewardData.h"
#include "quests/rewards/RewardsUsedParams.h"

namespace quests {

struct DailyQuestsData {
  static constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";

  std::string _resetDateTime = "01/01/0001 00:00:00";
  int Day = 0;
  quests::QuestsSave QuestsSave;
  quests::RewardData RewardData;
  quests::RewardsUsedParams RewardsUsedParams;
  bool IsDailyQuestWindowVisited = false;

  // The end of the day as a local moment; text that does not read is the minimum date
  // (logged), so that day ends at once.
  engine::DateTime ResetDateTime() const;
  void SetResetDateTime(engine::DateTime value);

  // The text form of a moment; nullopt for text that is not one.
  static std::string FormatDate(engine::DateTime value);
  static std::optional<engine::DateTime> ParseDate(const std::string& text);

  friend bool operator==(const DailyQuestsData&, const DailyQuestsData&) = default;
};
JSON_RECORD(DailyQuestsData, _resetDateTime, Day, QuestsSave, RewardData, RewardsUsedParams,
            IsDailyQuestWindowVisited)

}  // namespace quests
