#pragma once
// The drift trackers:
//   DriftScoreTracker (kind 50): adds the points of every drift.
//   DriftScoreCameraTracker (kinds 51, 52): the same for drifts made with a camera
//     among its targets.
//   DriftScoreRaceCameraTracker (kinds 53-55): drift points in one stretch of a ride
//     (from the ride's start or the last camera switch), counted only with a target
//     camera; the counters are raised to the stretch's sum.

#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

class DriftScoreTracker : public QuestProgressTracker {
 public:
  DriftScoreTracker();
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::DriftScore;
  }

 private:
  void OnDrift(const DriftScoreEvent& event);
};

class DriftScoreCameraTracker : public QuestProgressTracker {
 public:
  DriftScoreCameraTracker(quests::QuestProgressTrackerType type, PlayerCameraType targetCameraType);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnDrift(const DriftScoreEvent& event);
  void OnCamera(const CameraEvent& event) { _currentCameraType = event.CameraType; }

  PlayerCameraType _currentCameraType = PlayerCameraType::Undefined;
  PlayerCameraType _targetCameraType;
  quests::QuestProgressTrackerType m_type;
};

class DriftScoreRaceCameraTracker : public QuestProgressTracker {
 public:
  DriftScoreRaceCameraTracker(quests::QuestProgressTrackerType type, PlayerCameraType targetCameraType);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_type; }

 private:
  void OnDrift(const DriftScoreEvent& event);
  void OnCamera(const CameraEvent& event);
  void OnRaceStarted(const PlayerStartRaceEvent&) { _counter = 0; }

  int _counter = 0;
  PlayerCameraType _currentCameraType = PlayerCameraType::Undefined;
  PlayerCameraType _targetCameraType;
  quests::QuestProgressTrackerType m_type;
};

}  // namespace quests
