#pragma once
// Trackers of single facts of rides, the garage and the daily quests:
//   SpeedMultiplierTracker (kinds 34-36): overtakes with the score multiplier at least
//     its target.
//   SpeedRecordTracker (kind 37): raises the counters to a ride's top speed (km/h).
//   TwoWayTrafficTracker (kind 40): rides ended in two-way traffic.
//   RaceDifferentCarsTracker / RaceDifferentTracksTracker (kinds 38, 39): how many
//     distinct cars, or maps, ended rides while each counter was attached (the sets
//     are not saved).
//   RewardedAdTracker (kind 41): rewarded ads watched from the daily quests.
//   RentMapTracker (kinds 25, 26): map rentals of at least its number of days.
//   SpecsIncreaseTracker (kind 33): upgrade stages gained (a lowered line adds 0).
//   LoginProgressTracker (kind 32): adds 1 to every attached counter whenever a
//     counter is attached or detached.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

class SpeedMultiplierTracker : public QuestProgressTracker {
 public:
  SpeedMultiplierTracker(quests::QuestProgressTrackerType type, float target);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnMultiplier(const SpeedMultiplierEvent& event);

  float _target;
  quests::QuestProgressTrackerType m_type;
};

class SpeedRecordTracker : public QuestProgressTracker {
 public:
  SpeedRecordTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::SpeedRecord;
  }

 private:
  void OnScore(const ScoreEvent& event) { RaiseTo(event.CurrentSpeedScore); }
};

class TwoWayTrafficTracker : public QuestProgressTracker {
 public:
  TwoWayTrafficTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::TwoWayTraffic;
  }

 private:
  void OnCrush(const PlayerCrushEvent& event) {
    if (event.TwoWayTraffic) IncreaseProgress(1);
  }
};

// The distinct values of one field of the ride's end, one set per attached counter.
class RaceDistinctValuesTracker : public QuestProgressTracker {
 public:
  RaceDistinctValuesTracker();

 protected:
  virtual const std::string& ValueOf(const PlayerCrushEvent& event) const = 0;

 private:
  void OnAttachedChanged(const std::vector<QuestProgress*>& attached);
  void OnCrush(const PlayerCrushEvent& event);

  std::map<QuestProgress*, std::set<std::string>> m_values;
};

class RaceDifferentCarsTracker : public RaceDistinctValuesTracker {
 public:
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::RaceDifferentCars;
  }

 protected:
  const std::string& ValueOf(const PlayerCrushEvent& event) const override { return event.CarID; }
};

class RaceDifferentTracksTracker : public RaceDistinctValuesTracker {
 public:
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::RaceTrack;
  }

 protected:
  const std::string& ValueOf(const PlayerCrushEvent& event) const override { return event.RaceName; }
};

class RewardedAdTracker : public QuestProgressTracker {
 public:
  RewardedAdTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::RewardedAd;
  }

 private:
  void OnRewardedAd(const RewardedAdEvent& event) {
    if (event.Result == Result::Succeed) IncreaseProgress(1);
  }
};

class RentMapTracker : public QuestProgressTracker {
 public:
  RentMapTracker(quests::QuestProgressTrackerType type, int daysCount);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnRentMap(const RentMapEvent& event);

  int _daysCount;
  quests::QuestProgressTrackerType m_type;
};

class SpecsIncreaseTracker : public QuestProgressTracker {
 public:
  SpecsIncreaseTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::SpecsIncrease;
  }

 private:
  void OnSpecs(const SpecsEvent& event);
};

class LoginProgressTracker : public QuestProgressTracker {
 public:
  LoginProgressTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::Login;
  }

 private:
  void OnAttachedChanged(const std::vector<QuestProgress*>& attached);
};

}  // namespace quests
