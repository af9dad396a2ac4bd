#pragma once
// DailyQuestsFactory: makes the day's tasks from catalogue rows with the daily
// trackers and one shared localized description handler. A task sends the analytics
// task-completed event when it reaches its goal; a task restored with its saved score
// gets that score before, so restoring a completed task sends nothing.

#include <memory>

#include "quests/core/QuestsFactory.h"
#include "quests/core/QuestsSave.h"
#include "quests/daily/DailyQuest.h"
#include "quests/daily/DailyQuestConfig.h"

namespace quests {

class DailyQuestsFactory {
 public:
  DailyQuestsFactory();

  // With a save entry, the task starts from its score.
  std::shared_ptr<DailyQuest> CreateQuest(const DailyQuestConfig& config, const QuestSave* save = nullptr) const;

  const QuestsFactory& questsFactory() const { return *_questsFactory; }

 private:
  std::shared_ptr<WynDescriptionLocalizationHandler> _descriptionLocalizationHandler;
  std::unique_ptr<QuestsFactory> _questsFactory;
};

}  // namespace quests
