#pragma once
// DailyQuest: one task of the day, an engine quest with its difficulty and kind.

#include <memory>

#include "quests/core/Quest.h"
#include "quests/daily/Difficulty.h"
#include "quests/daily/QuestType.h"

namespace quests {

class DailyQuest {
 public:
  DailyQuest(std::shared_ptr<quests::Quest> quest, quests::Difficulty difficulty, quests::QuestType type)
      : m_quest(std::move(quest)), m_difficulty(difficulty), m_type(type) {}

  quests::Quest& Quest() const { return *m_quest; }
  const std::shared_ptr<quests::Quest>& QuestPtr() const { return m_quest; }
  quests::Difficulty Difficulty() const { return m_difficulty; }
  quests::QuestType Type() const { return m_type; }

 private:
  std::shared_ptr<quests::Quest> m_quest;
  quests::Difficulty m_difficulty;
  quests::QuestType m_type;
};

}  // namespace quests
