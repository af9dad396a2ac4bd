#pragma once
// MapSceneConfig: what a map's scene holds besides its road, the data asset
// "MapScenes/<scene name>": the traffic (how many cars, each lane's average speed,
// whether it is a night ride), the look of the sky and the sun, and a mirror lake.
//
// JSON keys are the field names; missing keys keep the defaults below.

#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/data/JsonRecord.h"

namespace driving {

struct MapSceneConfig {
  // Traffic templates 0 .. botsAmount drive the ride.
  int botsAmount = 15;
  // km/h per lane, leftmost lane first.
  std::array<float, 4> avSpeed{105.0f, 90.0f, 75.0f, 62.0f};
  bool night = false;
  engine::Color skyColor{0.38f, 0.6f, 0.9f, 1.0f};
  engine::Color horizonColor{0.78f, 0.86f, 0.95f, 1.0f};
  engine::Color groundColor{0.36f, 0.42f, 0.3f, 1.0f};
  engine::Color ambientColor{0.45f, 0.47f, 0.5f, 1.0f};
  engine::Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
  float sunIntensity = 1.1f;
  // Euler angles of the sun's direction, degrees.
  engine::Vector3 sunAngles{50.0f, -30.0f, 0.0f};
  float fogStart = 250.0f;
  float fogEnd = 900.0f;
  // A still lake inside the road's loop that mirrors the scene (switched off on
  // devices with little memory).
  bool mirrorFloor = false;

  // The asset of a map's scene; missing or broken ones are logged and give the defaults.
  static MapSceneConfig Load(const std::string& sceneName);
};
JSON_RECORD(MapSceneConfig, botsAmount, avSpeed, night, skyColor, horizonColor, groundColor, ambientColor, sunColor,
            sunIntensity, sunAngles, fogStart, fogEnd, mirrorFloor)

}  // namespace driving
