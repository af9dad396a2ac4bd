#pragma once
// RideRunner: runs the frames of a ride, follows the player car and sums the ride
// up: how far the car drove along the road, its top speed, overtakes and score,
// the traffic and whether it crashed. Headless the autopilot drives.
//
//   engine::SceneManager::LoadScene(map);
//   app::RideRunner ride(true);
//   int code = ride.Run(frames);
//   std::puts(ride.Summary().ToJson().c_str());

#include <memory>
#include <optional>
#include <string>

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
  int score = 0;
  int trafficCars = 0;      // traffic cars of the ride
  int activeTraffic = 0;    // of them on the road at the end
  bool crash = false;
  int errors = 0;           // errors logged during the run
  std::optional<RoomSummary> room;  // a room ride's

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
  // Runs the engine for frames (until the program quits when negative); answers its exit code.
  int Run(long long frames);
  RideSummary Summary() const;

 private:
  // At the end of each frame: how far the car got.
  void Follow();

  std::optional<devtools::Autopilot> pilot;
  float distance = 0.0f;
  float lastDistance = 0.0f;
  bool tracking = false;
  long long frames = 0;
  int errors = 0;
  int listener = 0;
  int hook = 0;
};

}  // namespace app
