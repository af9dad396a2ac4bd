#pragma once
// CarHunterSO: one car-hunting target, a data asset under "CarHunters/": the key of
// its progress entry, the keys a player needs, the object template of the target
// car ("HunterTargets/" + _stringTemplateID) and the name shown when the hunt is
// complete.

#include <memory>
#include <string>

#include "framework/data/JsonRecord.h"

namespace driving {

class CarHunterTarget;

class CarHunterSO {
 public:
  static constexpr const char* kTemplateFolder = "HunterTargets/";

  int _id = 0;
  int _keysTarget = 1;
  std::string _stringTemplateID;
  std::string _carName;

  // The target asset at a path ("CarHunters/muscle"); null (logged) when it is missing,
  // unreadable or names no template.
  static std::shared_ptr<CarHunterSO> Load(const std::string& assetPath);

  int ID() const { return _id; }
  int KeysTarget() const { return _keysTarget; }
  const std::string& CarName() const { return _carName; }
  const std::string& StringTemplateID() const { return _stringTemplateID; }
  std::string TemplateKey() const { return kTemplateFolder + _stringTemplateID; }

  // Creates the target car from its template in the current scene; null (logged) when
  // the template is missing or carries no CarHunterTarget.
  CarHunterTarget* GetTargetInstance() const;
};
JSON_RECORD(CarHunterSO, _id, _keysTarget, _stringTemplateID, _carName)

}  // namespace driving
