#pragma once
// StandardQuestCreationStrategy: the day's draw. From a shuffled copy of the rows not
// left out (ad rows are never left out) it takes the first ad task, then two easy,
// two medium and one hard task, each of a kind not drawn yet that day; a slot without
// a fitting row stays empty. So a day holds at most six tasks: the ad task, easy,
// easy, medium, medium, hard. Without an ad row the error is logged and the other
// slots are still drawn.
//
// The shuffle has a generator of its own (seeded at random), so a day's draw never
// moves the shared sequence that seeded rides follow.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "quests/daily/IQuestCreationStrategy.h"

namespace quests {

class StandardQuestCreationStrategy : public IQuestCreationStrategy {
 public:
  void CreateQuests(const DailyQuestConfigCatalog& questConfigCatalog, const std::vector<int>& questsFromSave,
                    QuestManager& questManager) override;

  // Makes the draws repeatable (tests).
  void Seed(std::uint32_t seed) { m_random.seed(seed); }

 private:
  std::vector<std::pair<Difficulty, int>> _requiredQuests = {
      {Difficulty::Easy, 2}, {Difficulty::Medium, 2}, {Difficulty::Hard, 1}};
  std::mt19937 m_random{static_cast<std::mt19937::result_type>(std::random_device{}())};
};

}  // namespace quests
