#pragma once
// CarTuning: the per-car tuning record of older versions of the game, stored as JSON
// under car id + "TuningData" (no underscore), and before that in the file
// car id + ".json" of the persistent data folder. Read once by the initial migration.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "framework/data/JsonRecord.h"

namespace economy {

struct CarTuning {
  static constexpr const char* c_keyPostfix = "TuningData";

  engine::Color bodyColor{0, 0, 0, 0};
  engine::Color wheelsColor{0, 0, 0, 0};
  // x: the stage in use, y: the highest stage bought.
  engine::Vector2Int topSpeed;
  engine::Vector2Int acceleration;
  engine::Vector2Int braking;
  engine::Vector2Int handling;
  std::vector<int> ownedWheels;
  std::vector<int> ownedIntColors{0};
  int selectedWheels = 0;
  int selectedIntColor = 0;

  static std::string PrefsKey(const std::string& carName) { return carName + c_keyPostfix; }

  // The record under the key, else the one in the older file (whose text is moved
  // into the key, the store saved, and only then the file deleted), else a default
  // record with requireDefault true. Stages in use are kept within 0..3. A text that
  // cannot be read throws std::runtime_error; the stored text and file stay.
  static CarTuning Load(const std::string& carName, bool& requireDefault);
  // Writes the record under the key and saves the store; an empty name does nothing.
  static void Save(const std::string& carName, const CarTuning& tuning);
};
JSON_RECORD(CarTuning, bodyColor, wheelsColor, topSpeed, acceleration, braking, handling, ownedWheels, ownedIntColors,
            selectedWheels, selectedIntColor)

}  // namespace economy
