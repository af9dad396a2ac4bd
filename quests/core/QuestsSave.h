#pragma once
// QuestsSave: the saved counters of quests, one entry {ID, CurrentScore} per quest, as
// {"_save":[{"ID":3,"CurrentScore":12}]} inside the daily quests' record. Its owner
// decides when it is written.

#include <vector>

#include "framework/data/JsonRecord.h"

namespace quests {

class Quest;

struct QuestSave {
  int ID = 0;
  int CurrentScore = 0;

  QuestSave() = default;
  QuestSave(int id, int currentScore) : ID(id), CurrentScore(currentScore) {}
  explicit QuestSave(const Quest& quest);
  friend bool operator==(const QuestSave&, const QuestSave&) = default;
};
JSON_RECORD(QuestSave, ID, CurrentScore)

struct QuestsSave {
  static constexpr std::size_t kMaxEntries = 64;

  std::vector<QuestSave> _save;

  const std::vector<QuestSave>& Save() const { return _save; }
  // The first entry of the quest's id takes its score; without one an entry is added.
  void AddOrUpdate(const Quest& quest);
  // Removes every entry of the id.
  void Remove(int id);
  void Clear() { _save.clear(); }

  friend bool operator==(const QuestsSave&, const QuestsSave&) = default;
};
JSON_RECORD(QuestsSave, _save)

inline void CheckRecordLimits(const QuestsSave& save) {
  engine::JsonReader::RequireAtMost(save._save.size(), QuestsSave::kMaxEntries, "_save");
}

}  // namespace quests
