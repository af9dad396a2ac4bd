/*
 * Turns drift scores into progress: two trackers add each positive score at once, while the third
 * sums them in _counter and passes the running sum to RaiseTo. The camera trackers judge a drift
 * by the last camera event received, so the order of events matters.
 */
#include "quests/trackers/DriftTrackers.h"

#include <algorithm>
#include <climits>

#include "quests/trackers/CameraFlags.h"

namespace quests {

DriftScoreTracker::DriftScoreTracker() { Listen(this, &DriftScoreTracker::OnDrift); }

void DriftScoreTracker::OnDrift(const DriftScoreEvent& event) {
  if (event.DriftScore > 0) IncreaseProgress(event.DriftScore);
}

DriftScoreCameraTracker::DriftScoreCameraTracker(quests::QuestProgressTrackerType type,
                                                 PlayerCameraType targetCameraType)
    : _targetCameraType(targetCameraType), m_type(type) {
  Listen(this, &DriftScoreCameraTracker::OnDrift);
  Listen(this, &DriftScoreCameraTracker::OnCamera);
}

void DriftScoreCameraTracker::OnDrift(const DriftScoreEvent& event) {
  if (event.DriftScore > 0 && SharesCamera(_currentCameraType, _targetCameraType)) IncreaseProgress(event.DriftScore);
}

DriftScoreRaceCameraTracker::DriftScoreRaceCameraTracker(quests::QuestProgressTrackerType type,
                                                         PlayerCameraType targetCameraType)
    : _targetCameraType(targetCameraType), m_type(type) {
  Listen(this, &DriftScoreRaceCameraTracker::OnDrift);
  Listen(this, &DriftScoreRaceCameraTracker::OnCamera);
  // A ride start clears the sum but keeps the known camera.
  Listen(this, &DriftScoreRaceCameraTracker::OnRaceStarted);
}

void DriftScoreRaceCameraTracker::OnCamera(const CameraEvent& event) {
  // Any camera event ends the stretch, even one naming the same camera: 400 points, a camera
  // event, then 300 give sums of 400 and 300, not 700.
  _counter = 0;
  _currentCameraType = event.CameraType;
}

void DriftScoreRaceCameraTracker::OnDrift(const DriftScoreEvent& event) {
  if (event.DriftScore <= 0 || !SharesCamera(_currentCameraType, _targetCameraType)) return;
  // Added as long long and capped, so a long stretch stops at INT_MAX instead of overflowing.
  _counter = static_cast<int>(std::min<long long>(static_cast<long long>(_counter) + event.DriftScore, INT_MAX));
  RaiseTo(_counter);
}

}  // namespace quests
