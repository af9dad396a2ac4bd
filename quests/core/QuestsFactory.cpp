/*
 * Assembles quests from plain values: each gets a progress counter of its own, while its tracker
 * comes from the factory's holder. Quests of one factory with the same tracker type therefore
 * share a tracker, and quests of different factories do not.
 */
#include "quests/core/QuestsFactory.h"

namespace quests {

QuestsFactory::QuestsFactory() : _progressTrackerHolder(std::make_unique<QuestProgressTrackerHolder>()) {}

// An unregistered tracker type is no error; the quest gets the empty tracker. A goal below 0 also
// passes here and fails only when the score is first written.
std::shared_ptr<Quest> QuestsFactory::CreateQuest(const IQuestConfig& config) const {
  return Quest::Builder()
      .SetID(config.GetID())
      .SetDescriptionTemplate(config.GetDescriptionTemplate())
      .SetProgress(std::make_shared<QuestProgress>(config.GetGoalProgress()))
      .SetQuestProgressTracker(_progressTrackerHolder->GetProgressTrackerOrEmpty(config.GetTrackerType()))
      .Build();
}

std::shared_ptr<Quest> QuestsFactory::CreateQuest(int id, const std::string& descriptionTemplate, int goal,
                                                  QuestProgressTrackerType trackerType,
                                                  const std::string& localizationKey,
                                                  std::shared_ptr<const DescriptionLocalizationHandler> handler) const {
  return Quest::Builder()
      .SetID(id)
      .SetDescriptionTemplate(descriptionTemplate)
      .SetProgress(std::make_shared<QuestProgress>(goal))
      .SetQuestProgressTracker(_progressTrackerHolder->GetProgressTrackerOrEmpty(trackerType))
      .SetDescriptionLocalizationHandler(std::move(handler))
      .SetDescriptionLocalizationKey(localizationKey)
      .Build();
}

}  // namespace quests
