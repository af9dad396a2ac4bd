#pragma once
// MapSceneBuilder: makes a map's scene from its data: the map config
// ("Maps/<scene>") names the road ("Roads/<name>"), the scene data
// ("MapScenes/<scene>") gives the traffic, sky and sun.
//
// A map scene holds, in this order: the sun "Directional Light" (with the sky,
// slowly turning, ambient light and fog), the "Main Camera" (tagged "MainCamera",
// with the audio listener and the crash's follow camera), the road paths
// "pathOrig" and "pathFlip" with the road they show (its mesh, markings, verges
// and ground), the "GameController" with the crash camera's target
// "DeathPathFollower", the HUD, the five bonus pick-ups (hidden, parked at the
// origin), the car hunt's "CarHunterController" and, last, the object
// "Traffic" (tagged "Traffic"), whose Traffic creates the traffic cars and the
// player car when it wakes.

#include <string>

#include "driving/maps/MapConfig.h"
#include "driving/maps/MapSceneConfig.h"

namespace driving {

class MapSceneBuilder {
 public:
  MapSceneBuilder() = delete;

  // Registers, for every map asset, a scene of the map's scene name built by Build.
  // Answers the scene names, in the order of the map assets.
  static std::vector<std::string> RegisterMapScenes();
  // Builds a map's scene into the scene being built.
  static void Build(const MapConfig& map, const MapSceneConfig& scene);
  // Loads the map's config and scene data and builds it; an unknown map is logged
  // and builds nothing.
  static void Build(const std::string& sceneName);
};

}  // namespace driving
