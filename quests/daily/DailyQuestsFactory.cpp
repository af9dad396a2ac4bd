/*
 * Builds a quest from a catalogue row, applies the saved score, wraps the quest in a DailyQuest
 * and hooks up analytics last. The quests share the description handler made in the constructor.
 */
#include "quests/daily/DailyQuestsFactory.h"

#include "economy/analytics/PlayerAnalytics.h"

namespace quests {

DailyQuestsFactory::DailyQuestsFactory()
    : _descriptionLocalizationHandler(std::make_shared<WynDescriptionLocalizationHandler>()),
      _questsFactory(std::make_unique<QuestsFactory>()) {}

std::shared_ptr<DailyQuest> DailyQuestsFactory::CreateQuest(const DailyQuestConfig& config,
                                                            const QuestSave* save) const {
  auto quest = _questsFactory->CreateQuest(config.ID, config.DescriptionTemplate, config.GoalProgress,
                                           config.TrackerType, config.LocalizationKey, _descriptionLocalizationHandler);
  if (save) quest->Progress().SetCurrentScore(save->CurrentScore);
  auto daily = std::make_shared<DailyQuest>(quest, config.Difficulty, config.QuestType);
  // Copied so that the handler below holds plain values: it needs neither the caller's config
  // later nor a pointer to the quest, which would make the quest own itself through its own event.
  const QuestType type = config.QuestType;
  const Difficulty difficulty = config.Difficulty;
  quest->Progress().OnGoalReached += [type, difficulty] { economy::PlayerAnalytics::SendTaskCompleted(type, difficulty); };
  return daily;
}

}  // namespace quests
