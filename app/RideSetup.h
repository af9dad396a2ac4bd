#pragma once
// RideSetup: what the program needs to start a ride from its command line: the
// ride's choices in the session's UserGameDataContainer, as the menu leaves them
// (the car with the stats of its saved tuning, the map, the stored traffic amount,
// one-way traffic), whether a scene is a map, and the map and car when none is given.

#include <string>
#include <vector>

namespace app {

class RideSetup {
 public:
  RideSetup() = delete;

  // Fills the session's choices for a ride of the car on the map. An unknown car or
  // map, or no session, is logged and answers false, changing nothing.
  static bool Prepare(const std::string& sceneName, const std::string& carId);
  // True when the scene is a map's (it has a map asset).
  static bool IsMap(const std::string& sceneName);
  // The first map.
  static std::string DefaultScene();
  // The first car the player owns, else the first car.
  static std::string DefaultCar();
  // The ids of every car, sorted.
  static std::vector<std::string> CarIds();
};

}  // namespace app
