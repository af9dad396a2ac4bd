#pragma once
// QuestsFactory: makes quests from configuration rows. Each factory owns a full set of
// trackers (listening on the quest bus while the factory or a quest of it lives);
// quests come out not yet tracked.

#include <memory>
#include <string>

#include "quests/core/Quest.h"
#include "quests/core/QuestConfig.h"
#include "quests/core/QuestProgressTrackerHolder.h"

namespace quests {

class QuestsFactory {
 public:
  QuestsFactory();

  // The template as the description, no localization key.
  std::shared_ptr<Quest> CreateQuest(const IQuestConfig& config) const;
  std::shared_ptr<Quest> CreateQuest(int id, const std::string& descriptionTemplate, int goal,
                                     QuestProgressTrackerType trackerType, const std::string& localizationKey,
                                     std::shared_ptr<const DescriptionLocalizationHandler> handler) const;

  const QuestProgressTrackerHolder& ProgressTrackerHolder() const { return *_progressTrackerHolder; }

 private:
  std::unique_ptr<QuestProgressTrackerHolder> _progressTrackerHolder;
};

}  // namespace quests
