#pragma once
// The drive-time trackers (kinds 42-49): seconds driven, reported by the seconds
// sender, gathered per tracker while the tracker's condition holds; at each report the
// attached counters below their goal are raised to the whole seconds gathered (halves
// to even). Without the reset flag the time is everything driven since the trackers
// were built; with it, a ride start begins the time again and a crash sets every
// counter still short of its goal back to 0.
//   DriveOnTrackTimeTracker: any driving (42 without reset, 43 with).
//   DriveOnTrackWithSpecificCameraTimeTracker: with a camera among the required ones
//     (Internal: 44 / 47; an external camera: 45 / 48); with reset, a switch to a
//     camera outside them begins the time again. Other flags than 1, 2, 4 and 6 are
//     refused (std::logic_error).
//   DriveOnTrackOverSpecificSpeedTimeTracker (46): at or above a speed; dropping
//     below it begins the time again.
//   DriveOnTrackAlwaysAcceleratingTimeTracker (49): with the gas pedal held; a
//     release begins the time again.

#include "quests/core/QuestProgressTracker.h"
#include "quests/events/QuestEvents.h"

namespace quests {

class DriveOnTrackTimeTracker : public QuestProgressTracker {
 public:
  explicit DriveOnTrackTimeTracker(bool resetTimerWhenLevelReloaded);
  quests::QuestProgressTrackerType QuestProgressTrackerType() const override { return m_progressTrackerType; }

  void ResetStopwatch() { m_accumulatedTime = 0.0f; }
  float AccumulatedTime() const { return m_accumulatedTime; }

 protected:
  DriveOnTrackTimeTracker(bool resetTimerWhenLevelReloaded, quests::QuestProgressTrackerType type);
  virtual bool IsTimeCanBeIncremented() const { return true; }

  float m_accumulatedTime = 0.0f;
  bool m_resetTimerWhenLevelReloaded;
  quests::QuestProgressTrackerType m_progressTrackerType;

 private:
  void OnDriveOnTrack(const DriveOnTrackEvent& event);
  void OnRaceStarted(const PlayerStartRaceEvent&) { ResetStopwatch(); }
  void OnCrush(const PlayerCrushEvent&);
};

class DriveOnTrackOverSpecificSpeedTimeTracker : public DriveOnTrackTimeTracker {
 public:
  DriveOnTrackOverSpecificSpeedTimeTracker(float requiredSpeed, bool resetTimerWhenLevelReloaded);

 protected:
  bool IsTimeCanBeIncremented() const override { return m_requiredSpeed <= m_lastSpeed; }

 private:
  void OnSpeedChanged(const CarSpeedChangedEvent& event);

  float m_requiredSpeed;
  float m_lastSpeed = 0.0f;
};

class DriveOnTrackWithSpecificCameraTimeTracker : public DriveOnTrackTimeTracker {
 public:
  DriveOnTrackWithSpecificCameraTimeTracker(PlayerCameraType requiredCameraType, bool resetTimerWhenLevelReloaded);

 protected:
  bool IsTimeCanBeIncremented() const override;

 private:
  void OnCamera(const CameraEvent& event);

  PlayerCameraType m_requiredCameraType;
  PlayerCameraType m_currentCameraType = PlayerCameraType::Undefined;
};

class DriveOnTrackAlwaysAcceleratingTimeTracker : public DriveOnTrackTimeTracker {
 public:
  DriveOnTrackAlwaysAcceleratingTimeTracker();

 protected:
  bool IsTimeCanBeIncremented() const override { return m_buttonState; }

 private:
  void OnGasButton(const GasButtonPressed& event);

  bool m_buttonState = false;
};

}  // namespace quests
