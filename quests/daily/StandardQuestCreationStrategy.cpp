/*
 * Draws a day's tasks by filtering the catalogue, shuffling the rows and filling the slots. Chance
 * acts only in the shuffle; after it each slot takes the first row that fits. The manager makes
 * and lists each task as soon as it is taken, so the order of taking becomes the display order.
 */
#include "quests/daily/StandardQuestCreationStrategy.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "quests/daily/QuestManager.h"

namespace quests {

void StandardQuestCreationStrategy::CreateQuests(const DailyQuestConfigCatalog& questConfigCatalog,
                                                 const std::vector<int>& questsFromSave, QuestManager& questManager) {
  std::vector<const DailyQuestConfig*> eligible;
  for (const auto& config : questConfigCatalog.Configs) {
    const bool leftOut = std::find(questsFromSave.begin(), questsFromSave.end(), config.ID) != questsFromSave.end();
    if (config.QuestType == QuestType::RewardedAd || !leftOut) eligible.push_back(&config);
  }
  // A shuffled copy: from the back, each position swaps with a uniformly drawn one at or before it.
  std::vector<const DailyQuestConfig*> pool = eligible;
  // With four rows n runs 4, 3, 2. The bounds of draw are inclusive, so a row may also stay where
  // it is.
  for (std::size_t n = pool.size(); n > 1; --n) {
    std::uniform_int_distribution<std::size_t> draw(0, n - 1);
    std::swap(pool[n - 1], pool[draw(m_random)]);
  }

  auto take = [&pool, &questManager](std::vector<const DailyQuestConfig*>::iterator it) {
    // The row pointer is read before the erase invalidates the iterator. Erasing keeps the row
    // from being drawn twice.
    const DailyQuestConfig* config = *it;
    pool.erase(it);
    questManager.CreateQuest(*config, nullptr, true);
  };

  auto ad = std::find_if(pool.begin(), pool.end(),
                         [](const DailyQuestConfig* c) { return c->QuestType == QuestType::RewardedAd; });
  if (ad != pool.end()) {
    take(ad);
  } else {
    engine::Debug::LogError("StandardQuestCreationStrategy: the catalogue has no rewarded-ad task; the day goes without one");
  }

  // The ad kind starts as used, so a further ad row cannot fill a difficulty slot.
  std::set<QuestType> usedTypes = {QuestType::RewardedAd};
  // Kinds are shared across difficulties: an easy Drift task rules out a hard Drift task later in
  // the same draw.
  for (const auto& [difficulty, count] : _requiredQuests) {
    for (int slot = 0; slot < count; ++slot) {
      auto fit = std::find_if(pool.begin(), pool.end(), [&, difficulty = difficulty](const DailyQuestConfig* c) {
        return c->Difficulty == difficulty && !usedTypes.contains(c->QuestType);
      });
      if (fit == pool.end()) continue;
      usedTypes.insert((*fit)->QuestType);
      take(fit);
    }
  }
}

}  // namespace quests
