/*
 * Has the quest manager create one quest for each catalogue entry; the list of saved quests is
 * left unread, so it cannot narrow the draw.
 */
#include "devtools/quests/DebugQuestCreationStrategy.h"

#include "quests/daily/QuestManager.h"

namespace devtools {

void DebugQuestCreationStrategy::CreateQuests(const quests::DailyQuestConfigCatalog& questConfigCatalog,
                                              const std::vector<int>&, quests::QuestManager& questManager) {
  for (const quests::DailyQuestConfig& config : questConfigCatalog.Configs) questManager.CreateQuest(config, nullptr, true);
}

}  // namespace devtools
