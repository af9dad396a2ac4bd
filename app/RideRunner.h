#pragma once
// RideRunner: runs the frames of a ride, follows the player car and sums the ride
// up: how far the car drove along the road, its top speed, overtakes, best drift,
// bonuses taken and score, the coins it banked and the balance after, the hunt's
// keys, the traffic and whether it crashed. Headless the autopilot drives, and the
// ride ends with its results panel: after a crash once the panel has opened, else at
// the end of its time (the car stops and the panel opens); then its score is banked
// as coins, as going home does. Asked to (GoHomeAfterResults), it then taps the
// results' home button as a player does and runs on until the menu is back with its
// garage open; the summary still sums up the ride.
//
//   engine::SceneManager::LoadScene(map);
//   app::RideRunner ride(true);
//   int code = ride.Run(frames);
//   std::puts(ride.Summary().ToJson().c_str());

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RoomRideWatch.h"
#include "devtools/autopilot/Autopilot.h"

namespace app {

struct RideSummary {
  std::string scene;
  std::string car;
  long long frames = 0;
  double seconds = 0.0;     // time of the run
  float distance = 0.0f;    // metres along the road
  int topSpeed = 0;         // km/h
  int overtakes = 0;
  int score = 0;            // the ride's final score (its coins)
  int bestDrift = 0;
  int bonuses = 0;          // bonus pick-ups taken
  bool results = false;     // the results panel opened
  int coinsBanked = 0;      // coins the ride's end banked
  int balance = 0;          // the coin balance after banking
  struct HuntTarget {
    int id = 0;
    int keys = 0;           // collected so far
    int needed = 0;
  };
  int huntKeys = 0;         // hunt keys the ride collected
  std::vector<HuntTarget> hunt;
  int trafficCars = 0;      // traffic cars of the ride
  int activeTraffic = 0;    // of them on the road at the end
  bool crash = false;       // it ended with a crash
  int errors = 0;           // errors logged during the run
  std::optional<RoomSummary> room;  // a room ride's
  std::string back;         // the scene the results' home button led back to, if asked

  // One line of compact JSON.
  std::string ToJson() const;
};

class RideRunner {
 public:
  explicit RideRunner(bool autopilot);
  ~RideRunner();
  RideRunner(const RideRunner&) = delete;
  RideRunner& operator=(const RideRunner&) = delete;

  // Null when the player drives.
  devtools::Autopilot* Pilot() { return pilot ? &*pilot : nullptr; }
  // Runs the engine for frames (until the program quits when negative); answers its
  // exit code. With the autopilot the frames count from the first one at which
  // started answers true (from the first frame without it), the ride stops early once
  // a crash's results are open, and it ends with the results and its coins banked.
  int Run(long long frames, bool (*started)() = nullptr);
  // Run goes home from the results once the ride has ended.
  void GoHomeAfterResults() { goHome = true; }
  // The ride as it ended (as it is now while it runs), with the run's frames, time
  // and errors so far.
  RideSummary Summary() const;

 private:
  // At the end of each frame: how far the car got.
  void Follow();
  bool ResultsOpen() const;
  // The ride's end: the results (waiting for a crash's, or opening them), then the coins banked.
  void EndRide();
  // The results' home button, then frames until the menu has settled with its garage.
  void GoHome();
  RideSummary RideNow() const;
  int HuntKeysNow() const;

  std::optional<devtools::Autopilot> pilot;
  float distance = 0.0f;
  float lastDistance = 0.0f;
  bool tracking = false;
  long long frames = 0;
  int errors = 0;
  int coinsBanked = 0;
  bool timedOut = false;  // the ride ended at its time, not by a crash
  bool goHome = false;
  std::optional<RideSummary> ended;  // the ride at its end, kept past going home
  std::string back;
  int huntKeysAtStart = -1;
  int listener = 0;
  int hook = 0;
};

}  // namespace app
