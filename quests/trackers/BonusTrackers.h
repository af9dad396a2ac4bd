#pragma once
// The bonus trackers: bonuses of one type or of any type, over all rides or counted
// per ride (a per-ride count starts at 0 at every ride start and raises the attached
// counters to it, so a counter keeps the best ride), and the two score-bonus trackers
// that join the 500 and 1500 point bonuses through trackers of their own.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

// Adds 1 per bonus of its type, then raises OnBonusCollected with 1.
class CollectBonusTracker : public QuestProgressTracker {
 public:
  CollectBonusTracker(quests::QuestProgressTrackerType type, quests::BonusType bonusType);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

  engine::Event<int> OnBonusCollected;

 private:
  void OnBonus(const BonusEvent& event);

  quests::BonusType _bonusType;
  quests::QuestProgressTrackerType m_type;
};

// Adds what its inner trackers collect.
class CombinedCollectBonusTracker : public QuestProgressTracker {
 public:
  CombinedCollectBonusTracker(quests::QuestProgressTrackerType type,
                              std::vector<std::unique_ptr<CollectBonusTracker>> collectBonusTrackers);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnBonusCollected(int amount);

  quests::QuestProgressTrackerType m_type;
  std::vector<std::unique_ptr<CollectBonusTracker>> _collectBonusTrackers;
};

// Per-ride count of what its inner trackers collect.
class CombinedCollectBonusInRaceTracker : public QuestProgressTracker {
 public:
  CombinedCollectBonusInRaceTracker(quests::QuestProgressTrackerType type,
                                    std::vector<std::unique_ptr<CollectBonusTracker>> collectBonusTrackers);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnBonusCollected(int amount);
  void OnRaceStarted(const PlayerStartRaceEvent& event);

  int _collectedCount = 0;
  quests::QuestProgressTrackerType m_type;
  std::vector<std::unique_ptr<CollectBonusTracker>> _collectBonusTrackers;
};

// Per-ride count of bonuses of any type (kind 3).
class CollectAnyBonusesInRaceTracker : public QuestProgressTracker {
 public:
  CollectAnyBonusesInRaceTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::CollectAnyBonusInRace;
  }

 private:
  void OnBonus(const BonusEvent& event);
  void OnRaceStarted(const PlayerStartRaceEvent& event);

  int _collectedBonuses = 0;
};

// Per-ride count of bonuses of one type.
class CollectBonusInRaceTracker : public QuestProgressTracker {
 public:
  CollectBonusInRaceTracker(quests::QuestProgressTrackerType type, quests::BonusType bonusType);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnBonus(const BonusEvent& event);
  void OnRaceStarted(const PlayerStartRaceEvent& event);

  int _collectedBonuses = 0;
  quests::BonusType _bonusType;
  quests::QuestProgressTrackerType m_type;
};

}  // namespace quests
