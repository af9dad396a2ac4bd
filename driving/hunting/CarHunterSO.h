#pragma once
// CarHunterSO: one car-hunt target (a data asset): the key of its progress entry, the
// keys a player must collect by ramming the marked target car, the target car's
// template under "HunterTargets/" and the name shown when the hunt is complete. A car
// whose configuration names a target unlocks once its keys are collected.

#include <memory>
#include <string>

#include "framework/data/JsonRecord.h"

namespace driving {

class CarHunterSO {
 public:
  std::int32_t _id = 0;
  std::int32_t _keysTarget = 0;
  std::string _stringTemplateID;
  std::string _carName;

  int ID() const { return _id; }
  int KeysTarget() const { return _keysTarget; }
  const std::string& CarName() const { return _carName; }

  // The target a car's configuration names (its data asset path); null for an empty
  // key, and null with a logged error for a key that names no readable asset.
  static std::shared_ptr<CarHunterSO> Load(const std::string& key);
};
JSON_RECORD(CarHunterSO, _id, _keysTarget, _stringTemplateID, _carName)

}  // namespace driving
