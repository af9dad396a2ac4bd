#pragma once
// IQuestCreationStrategy: how a day's tasks are drawn from the catalogue; the tasks
// are made through QuestManager::CreateQuest. questsFromSave holds ids to leave out.

#include <vector>

#include "quests/daily/DailyQuestConfig.h"

namespace quests {

class QuestManager;

class IQuestCreationStrategy {
 public:
  virtual ~IQuestCreationStrategy() = default;
  virtual void CreateQuests(const DailyQuestConfigCatalog& questConfigCatalog, const std::vector<int>& questsFromSave,
                            QuestManager& questManager) = 0;
};

}  // namespace quests
