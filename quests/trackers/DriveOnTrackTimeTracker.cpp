/*
 * Turns drive-time events into quest scores. Every report passes the virtual gate
 * IsTimeCanBeIncremented, is added to the shared m_accumulatedTime and is then offered, in whole
 * seconds, to the attached counters. The derived trackers leave that path as it is: each listens
 * to one more event, keeps from it the state its gate reads, and zeroes the shared time when its
 * own condition breaks. Listeners are set up in the constructors, the base ones first.
 */
#include "quests/trackers/DriveOnTrackTimeTracker.h"

#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "quests/trackers/CameraFlags.h"

namespace quests {

namespace {

using Kind = QuestProgressTrackerType;

// The kind of a camera drive-time tracker, by its required flags.
Kind CameraKind(PlayerCameraType required, bool reset) {
  // Works on the raw number because the flags combine: 6 is 2 and 4 together and still means an
  // external camera. A mix such as 3, or 0 for no camera, has no kind and falls to the default.
  switch (static_cast<int>(required)) {
    case 1:
      return reset ? Kind::DriveTimeOnSingleTrackWithInternalCamera : Kind::DriveTimeWithInternalCamera;
    case 2:
    case 4:
    case 6:
      return reset ? Kind::DriveTimeOnSingleTrackWithExternalCamera : Kind::DriveTimeWithExternalCamera;
    default:
      // CameraKind runs while the arguments of the base constructor are evaluated, so this throw
      // comes before any listener is registered.
      throw std::logic_error("DriveOnTrackWithSpecificCameraTimeTracker: the cameras " +
                             std::to_string(static_cast<int>(required)) + " are not implemented");
  }
}

}  // namespace

DriveOnTrackTimeTracker::DriveOnTrackTimeTracker(bool resetTimerWhenLevelReloaded)
    : DriveOnTrackTimeTracker(resetTimerWhenLevelReloaded,
                              resetTimerWhenLevelReloaded ? Kind::DriveTimeOnSingleTrack : Kind::DriveTimeOnTrack) {}

DriveOnTrackTimeTracker::DriveOnTrackTimeTracker(bool resetTimerWhenLevelReloaded, Kind type)
    : m_resetTimerWhenLevelReloaded(resetTimerWhenLevelReloaded), m_progressTrackerType(type) {
  Listen(this, &DriveOnTrackTimeTracker::OnDriveOnTrack);
  // The flag decides the subscriptions, so the two handlers need not test it: without it a ride
  // start or a crash never reaches this tracker.
  if (m_resetTimerWhenLevelReloaded) {
    Listen(this, &DriveOnTrackTimeTracker::OnRaceStarted);
    Listen(this, &DriveOnTrackTimeTracker::OnCrush);
  }
}

void DriveOnTrackTimeTracker::OnDriveOnTrack(const DriveOnTrackEvent& event) {
  // A report that arrives while the condition is unmet is dropped whole; its DeltaTime is not made
  // up for later.
  if (!IsTimeCanBeIncremented()) return;
  m_accumulatedTime += event.DeltaTime;
  // Only the copy is rounded and the fraction stays in the sum, so short reports still add up:
  // three of 0.4 give 0.4, 0.8 and 1.2, which round to 0, 1 and 1.
  const int seconds = engine::Mathf::RoundToInt(m_accumulatedTime);
  // The second test keeps a score from being lowered after the time began again: a counter at 30
  // waits until the new time rounds to 31.
  UpdateProgressBasedOnCondition(
      [seconds](const QuestProgress& p) { return p.CurrentScore() < p.Goal() && p.CurrentScore() < seconds; },
      seconds);
}

void DriveOnTrackTimeTracker::OnCrush(const PlayerCrushEvent&) {
  // A counter that has reached its goal fails the test and keeps its score. The gathered time is
  // not touched here; OnRaceStarted clears it.
  UpdateProgressBasedOnCondition([](const QuestProgress& p) { return p.CurrentScore() < p.Goal(); }, 0);
}

DriveOnTrackOverSpecificSpeedTimeTracker::DriveOnTrackOverSpecificSpeedTimeTracker(float requiredSpeed,
                                                                                   bool resetTimerWhenLevelReloaded)
    : DriveOnTrackTimeTracker(resetTimerWhenLevelReloaded, Kind::DriveTimeOverSpecificSpeed),
      m_requiredSpeed(requiredSpeed) {
  Listen(this, &DriveOnTrackOverSpecificSpeedTimeTracker::OnSpeedChanged);
}

void DriveOnTrackOverSpecificSpeedTimeTracker::OnSpeedChanged(const CarSpeedChangedEvent& event) {
  // The test needs the previous speed, so m_lastSpeed is stored only afterwards. With 100
  // required, 120 followed by 90 clears the time, while 90 followed by 80 changes nothing.
  if (m_lastSpeed > m_requiredSpeed && event.Speed < m_requiredSpeed) m_accumulatedTime = 0.0f;
  m_lastSpeed = event.Speed;
}

DriveOnTrackWithSpecificCameraTimeTracker::DriveOnTrackWithSpecificCameraTimeTracker(
    PlayerCameraType requiredCameraType, bool resetTimerWhenLevelReloaded)
    : DriveOnTrackTimeTracker(resetTimerWhenLevelReloaded, CameraKind(requiredCameraType, resetTimerWhenLevelReloaded)),
      m_requiredCameraType(requiredCameraType) {
  Listen(this, &DriveOnTrackWithSpecificCameraTimeTracker::OnCamera);
}

bool DriveOnTrackWithSpecificCameraTimeTracker::IsTimeCanBeIncremented() const {
  return SharesCamera(m_requiredCameraType, m_currentCameraType);
}

void DriveOnTrackWithSpecificCameraTimeTracker::OnCamera(const CameraEvent& event) {
  if (event.CameraType == m_currentCameraType) return;
  // Without the reset flag, a switch to another camera only pauses the time through the gate, and
  // it goes on from the same value when a required camera returns.
  if (m_resetTimerWhenLevelReloaded && !SharesCamera(event.CameraType, m_requiredCameraType)) {
    m_accumulatedTime = 0.0f;
  }
  m_currentCameraType = event.CameraType;
}

// Passes true for the reset flag, so ride starts and crashes are handled too. Neither touches
// m_buttonState: a pedal held across a ride start goes on counting.
DriveOnTrackAlwaysAcceleratingTimeTracker::DriveOnTrackAlwaysAcceleratingTimeTracker()
    : DriveOnTrackTimeTracker(true, Kind::DriveTimeAlwaysAccelerating) {
  Listen(this, &DriveOnTrackAlwaysAcceleratingTimeTracker::OnGasButton);
}

void DriveOnTrackAlwaysAcceleratingTimeTracker::OnGasButton(const GasButtonPressed& event) {
  if (!event.IsPressed()) m_accumulatedTime = 0.0f;
  m_buttonState = event.IsPressed();
}

}  // namespace quests
