/*
 * Puts a quest's goal into a text at {0}, trying the localized text first and the template second.
 * A failed format comes back as an empty result, so control moves on to the next text and the
 * caller still gets a string.
 */
#include "quests/core/DescriptionLocalizationHandler.h"

#include "content/localization/LocalizationManager.h"
#include "engine/core/Debug.h"
#include "quests/core/Quest.h"

namespace quests {

std::string IgnoreDescriptionLocalizationHandler::GetDescription(const Quest& quest) const {
  const std::string& text = quest.DescriptionTemplate();
  // With a goal of 20, "Overtake {0} cars" becomes "Overtake 20 cars".
  if (auto formatted = QuestDescriptionFormat::Format(text, quest.Progress().Goal())) return *formatted;
  engine::Debug::LogError(engine::Str("Quest ", quest.ID(), ": the description template '", text,
                                      "' may hold only {0}; shown as it stands"));
  return text;
}

std::string WynDescriptionLocalizationHandler::GetDescription(const Quest& quest) const {
  // Tested before the lookup, so GetString is not reached without loaded texts or with an empty
  // key.
  if (!content::LocalizationManager::localization_text() || quest.DescriptionLocalizationKey().empty()) {
    return _ignoreDescriptionLocalizationHandler.GetDescription(quest);
  }
  const std::string text = content::LocalizationManager::GetString(quest.DescriptionLocalizationKey());
  // A lookup result of "####" counts as no text and falls back without an error logged here.
  if (text == _notExistLocalization) return _ignoreDescriptionLocalizationHandler.GetDescription(quest);
  if (auto formatted = QuestDescriptionFormat::Format(text, quest.Progress().Goal())) return *formatted;
  engine::Debug::LogError(engine::Str("Quest ", quest.ID(), ": the text of '", quest.DescriptionLocalizationKey(),
                                      "' may hold only {0}; the template is shown"));
  return _ignoreDescriptionLocalizationHandler.GetDescription(quest);
}

}  // namespace quests
