/*
 * Turns bonus events into quest progress: trackers over all rides add with IncreaseProgress, while
 * per-ride ones keep a count and hand it to RaiseTo. The combined trackers do not listen for
 * bonuses themselves; they own CollectBonusTracker objects and count through their
 * OnBonusCollected event.
 */
#include "quests/trackers/BonusTrackers.h"

namespace quests {

namespace {
using Collected = engine::Action<int>;
}

CollectBonusTracker::CollectBonusTracker(quests::QuestProgressTrackerType type, quests::BonusType bonusType)
    : _bonusType(bonusType), m_type(type) {
  Listen(this, &CollectBonusTracker::OnBonus);
}

void CollectBonusTracker::OnBonus(const BonusEvent& event) {
  if (event.BonusType != _bonusType) return;
  IncreaseProgress(1);
  // Drives the combined tracker that owns this one; other bonus types have returned above, so it
  // does not hear of them.
  OnBonusCollected.Invoke(1);
}

CombinedCollectBonusTracker::CombinedCollectBonusTracker(
    quests::QuestProgressTrackerType type, std::vector<std::unique_ptr<CollectBonusTracker>> collectBonusTrackers)
    : m_type(type), _collectBonusTrackers(std::move(collectBonusTrackers)) {
  for (auto& inner : _collectBonusTrackers) {
    // The inner trackers belong to this object and go when it goes, so the binding is not removed
    // by hand.
    inner->OnBonusCollected += Collected::Bind(this, &CombinedCollectBonusTracker::OnBonusCollected);
  }
}

void CombinedCollectBonusTracker::OnBonusCollected(int amount) { IncreaseProgress(amount); }

CombinedCollectBonusInRaceTracker::CombinedCollectBonusInRaceTracker(
    quests::QuestProgressTrackerType type, std::vector<std::unique_ptr<CollectBonusTracker>> collectBonusTrackers)
    : m_type(type), _collectBonusTrackers(std::move(collectBonusTrackers)) {
  for (auto& inner : _collectBonusTrackers) {
    inner->OnBonusCollected += Collected::Bind(this, &CombinedCollectBonusInRaceTracker::OnBonusCollected);
  }
  Listen(this, &CombinedCollectBonusInRaceTracker::OnRaceStarted);
}

// The amount is ignored because CollectBonusTracker sends 1 each time. Three bonuses in one ride
// and two in the next pass 1, 2, 3, then 1, 2, so a counter stays at 3.
void CombinedCollectBonusInRaceTracker::OnBonusCollected(int) { RaiseTo(++_collectedCount); }

void CombinedCollectBonusInRaceTracker::OnRaceStarted(const PlayerStartRaceEvent&) { _collectedCount = 0; }

CollectAnyBonusesInRaceTracker::CollectAnyBonusesInRaceTracker() {
  Listen(this, &CollectAnyBonusesInRaceTracker::OnBonus);
  Listen(this, &CollectAnyBonusesInRaceTracker::OnRaceStarted);
}

void CollectAnyBonusesInRaceTracker::OnBonus(const BonusEvent&) { RaiseTo(++_collectedBonuses); }

void CollectAnyBonusesInRaceTracker::OnRaceStarted(const PlayerStartRaceEvent&) { _collectedBonuses = 0; }

CollectBonusInRaceTracker::CollectBonusInRaceTracker(quests::QuestProgressTrackerType type, quests::BonusType bonusType)
    : _bonusType(bonusType), m_type(type) {
  Listen(this, &CollectBonusInRaceTracker::OnBonus);
  Listen(this, &CollectBonusInRaceTracker::OnRaceStarted);
}

void CollectBonusInRaceTracker::OnBonus(const BonusEvent& event) {
  if (event.BonusType == _bonusType) RaiseTo(++_collectedBonuses);
}

// Clears only the running count; progress already raised stays.
void CollectBonusInRaceTracker::OnRaceStarted(const PlayerStartRaceEvent&) { _collectedBonuses = 0; }

}  // namespace quests
