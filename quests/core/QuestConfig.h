#pragma once
// Quest configurations: one row per quest (id, description template, goal, tracker
// kind), as the text resource "quest_configs_catalog" holds them:
//   {"Configs":[{"ID":1,"DescriptionTemplate":"Overtake {0} cars","GoalProgress":20,"TrackerType":21}]}

#include <string>
#include <vector>

#include "framework/data/JsonRecord.h"
#include "quests/core/QuestProgressTrackerType.h"

namespace quests {

class IQuestConfig {
 public:
  virtual ~IQuestConfig() = default;
  virtual int GetID() const = 0;
  virtual const std::string& GetDescriptionTemplate() const = 0;
  virtual int GetGoalProgress() const = 0;
  virtual quests::QuestProgressTrackerType GetTrackerType() const = 0;
};

struct QuestConfig : IQuestConfig {
  int ID = 0;
  std::string DescriptionTemplate;
  int GoalProgress = 0;
  quests::QuestProgressTrackerType TrackerType = quests::QuestProgressTrackerType::Empty;

  int GetID() const override { return ID; }
  const std::string& GetDescriptionTemplate() const override { return DescriptionTemplate; }
  int GetGoalProgress() const override { return GoalProgress; }
  quests::QuestProgressTrackerType GetTrackerType() const override { return TrackerType; }
};
JSON_RECORD(QuestConfig, ID, DescriptionTemplate, GoalProgress, TrackerType)

struct QuestConfigCatalog {
  static constexpr const char* ResourceName = "quest_configs_catalog";

  std::vector<QuestConfig> Configs;

  // The catalogue of the text resource; rows that cannot make a quest are dropped
  // (logged), an unreadable resource gives an empty catalogue (logged).
  static QuestConfigCatalog Load(const std::string& resource = ResourceName);
};

}  // namespace quests
