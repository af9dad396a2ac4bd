#pragma once
// How a quest's description text is made from its template and goal.
//   IgnoreDescriptionLocalizationHandler: the template with the goal at {0}.
//   WynDescriptionLocalizationHandler: the text of the quest's localization key in the
//     player's language with the goal at {0}; the template before the language texts
//     are loaded and where the key has no text.
// A text that is not a valid template never fails the reader (a toast reads it in a
// ride): a bad localized text falls back to the template, a bad template shows as it
// stands; both are logged.

#include <string>

#include "quests/core/QuestDescriptionFormat.h"

namespace quests {

class Quest;

class DescriptionLocalizationHandler {
 public:
  virtual ~DescriptionLocalizationHandler() = default;
  virtual std::string GetDescription(const Quest& quest) const = 0;
};

class IgnoreDescriptionLocalizationHandler : public DescriptionLocalizationHandler {
 public:
  std::string GetDescription(const Quest& quest) const override;
};

class WynDescriptionLocalizationHandler : public DescriptionLocalizationHandler {
 public:
  std::string GetDescription(const Quest& quest) const override;

 private:
  IgnoreDescriptionLocalizationHandler _ignoreDescriptionLocalizationHandler;
  std::string _notExistLocalization = "####";
};

}  // namespace quests
