#pragma once
// DebugQuestCreationStrategy: a day's "draw" that creates every quest of the
// catalogue, in catalogue order; nothing is left out.

#include "quests/daily/IQuestCreationStrategy.h"

namespace devtools {

class DebugQuestCreationStrategy : public quests::IQuestCreationStrategy {
 public:
  void CreateQuests(const quests::DailyQuestConfigCatalog& questConfigCatalog, const std::vector<int>& questsFromSave,
                    quests::QuestManager& questManager) override;
};

}  // namespace devtools
