#pragma once
// The coin trackers. Only coin events count.
//   EarnCurrencyTracker (kind 4): adds every gain.
//   EarnCurrencyWithCamTracker (kinds 5, 6): adds a gain made inside a ride (from a
//     ride's init to leaving its scene) with a matching camera.
//   EarnCurrencyInOneRideTracker (kind 7): from the first ride start (until the ride
//     scene is left) raises the counters to the largest single gain; a ride's coins
//     are banked as one gain.
//   EarnCurrencyInOneRideWithCamTracker (kinds 8, 9): the same while the last camera
//     matches.
//   SpendingCurrencyTracker (kind 10): adds every decrease.
//   SpendingTypedCurrencyTracker (kinds 11, 12): adds the price of every purchase of
//     its kind (cars, or upgrades and paint).

#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

class EarnCurrencyTracker : public QuestProgressTracker {
 public:
  EarnCurrencyTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::EarnCurrencyTracker;
  }

 private:
  void OnCurrency(const CurrencyEvent& event);
};

class EarnCurrencyWithCamTracker : public QuestProgressTracker {
 public:
  EarnCurrencyWithCamTracker(quests::QuestProgressTrackerType type, PlayerCameraType targetCameraTypes);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnCurrency(const CurrencyEvent& event);
  void OnCamera(const CameraEvent& event) { _currentCameraType = event.CameraType; }
  void OnInitRace(const InitRaceEvent&) { _inRaceNow = true; }
  void OnLeaveRace(const LeaveRaceSceneEvent&) { _inRaceNow = false; }

  quests::QuestProgressTrackerType m_type;
  PlayerCameraType _currentCameraType = PlayerCameraType::Undefined;
  bool _inRaceNow = false;
  PlayerCameraType _targetCameraTypes = PlayerCameraType::AllExternal;
};

class EarnCurrencyInOneRideTracker : public QuestProgressTracker {
 public:
  EarnCurrencyInOneRideTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::EarnCurrencyInOneRide;
  }

 private:
  void OnCurrency(const CurrencyEvent& event);
  void OnRaceStarted(const PlayerStartRaceEvent&) { _inRace = true; }
  void OnLeaveRace(const LeaveRaceSceneEvent&) { _inRace = false; }

  bool _inRace = false;
};

class EarnCurrencyInOneRideWithCamTracker : public QuestProgressTracker {
 public:
  EarnCurrencyInOneRideWithCamTracker(quests::QuestProgressTrackerType type, PlayerCameraType targetCameraTypes);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnCurrency(const CurrencyEvent& event);
  void OnCamera(const CameraEvent& event) { _currentCameraType = event.CameraType; }
  void OnRaceStarted(const PlayerStartRaceEvent&) { _inRaceNow = true; }
  void OnLeaveRace(const LeaveRaceSceneEvent&) { _inRaceNow = false; }

  quests::QuestProgressTrackerType m_type;
  PlayerCameraType _currentCameraType = PlayerCameraType::Undefined;
  bool _inRaceNow = false;
  PlayerCameraType _targetCameraTypes = PlayerCameraType::AllExternal;
};

class SpendingCurrencyTracker : public QuestProgressTracker {
 public:
  SpendingCurrencyTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::SpendingCurrencyTracker;
  }

 private:
  void OnCurrency(const CurrencyEvent& event);
};

class SpendingTypedCurrencyTracker : public QuestProgressTracker {
 public:
  SpendingTypedCurrencyTracker(quests::QuestProgressTrackerType type, CurrencyEventType eventType);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnTypedCurrency(const CurrencyTypedEvent& event);

  quests::QuestProgressTrackerType m_type;
  CurrencyEventType _eventType;
};

}  // namespace quests
