#pragma once
// DailyQuestConfig: one row of the daily quest catalogue "daily_quest_configs_catalog":
//   {"Configs":[{"ID":10,"DescriptionTemplate":"Overtake {0} cars","GoalProgress":20,
//     "TrackerType":21,"Difficulty":0,"QuestType":4,"LocalizationKey":"quest_overtake"}]}
// The catalogue's order is the input order of the daily draw and of every look-up by
// id (the first row of an id wins). Rows that cannot make a quest are dropped (logged):
// a goal below 0, a template with anything in braces but {0}, a difficulty or quest
// type that is no member of its enumeration.

#include <string>
#include <vector>

#include "framework/data/JsonRecord.h"
#include "quests/core/QuestConfig.h"
#include "quests/daily/Difficulty.h"
#include "quests/daily/QuestType.h"

namespace quests {

struct DailyQuestConfig : IQuestConfig {
  int ID = 0;
  std::string DescriptionTemplate;
  int GoalProgress = 0;
  quests::QuestProgressTrackerType TrackerType = quests::QuestProgressTrackerType::Empty;
  quests::Difficulty Difficulty = quests::Difficulty::Easy;
  quests::QuestType QuestType = quests::QuestType::None;
  std::string LocalizationKey;

  int GetID() const override { return ID; }
  const std::string& GetDescriptionTemplate() const override { return DescriptionTemplate; }
  int GetGoalProgress() const override { return GoalProgress; }
  quests::QuestProgressTrackerType GetTrackerType() const override { return TrackerType; }
};
JSON_RECORD(DailyQuestConfig, ID, DescriptionTemplate, GoalProgress, TrackerType, Difficulty, QuestType,
            LocalizationKey)

struct DailyQuestConfigCatalog {
  static constexpr const char* ResourceName = "daily_quest_configs_catalog";

  std::vector<DailyQuestConfig> Configs;

  // The first row of the id, or null.
  const DailyQuestConfig* Find(int id) const;
  static DailyQuestConfigCatalog Load(const std::string& resource = ResourceName);
  // The catalogue of JSON text; `name` tells the rows' errors apart.
  static DailyQuestConfigCatalog Parse(const std::string& text, const std::string& name);
};

}  // namespace quests
