/*
 * Copies quest scores into the save list, updating an existing entry in place so that the order of
 * entries holds.
 */
#include "quests/core/QuestsSave.h"

#include <algorithm>

#include "quests/core/Quest.h"

namespace quests {

QuestSave::QuestSave(const Quest& quest) : ID(quest.ID()), CurrentScore(quest.Progress().CurrentScore()) {}

void QuestsSave::AddOrUpdate(const Quest& quest) {
  for (auto& entry : _save) {
    if (entry.ID == quest.ID()) {
      entry.CurrentScore = quest.Progress().CurrentScore();
      return;
    }
  }
  _save.emplace_back(quest);
}

void QuestsSave::Remove(int id) {
  // Erases duplicates too, whereas AddOrUpdate changes only the first match.
  std::erase_if(_save, [id](const QuestSave& entry) { return entry.ID == id; });
}

}  // namespace quests
