/*
 * Reads hunt target assets and creates the car from the template each one names. Load turns away
 * an asset without a template ID, since its TemplateKey would be no more than the folder prefix.
 */
#include "driving/hunting/CarHunterSO.h"

#include "driving/hunting/CarHunterTarget.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace driving {

std::shared_ptr<CarHunterSO> CarHunterSO::Load(const std::string& assetPath) {
  auto target = engine::Resources::Load<CarHunterSO>(assetPath);
  if (!target) {
    engine::Debug::LogError(engine::Str("CarHunterSO: no hunt target '", assetPath, "'"));
    return nullptr;
  }
  if (target->_stringTemplateID.empty()) {
    engine::Debug::LogError(engine::Str("CarHunterSO: hunt target '", assetPath, "' names no target car"));
    return nullptr;
  }
  return target;
}

CarHunterTarget* CarHunterSO::GetTargetInstance() const {
  const std::string key = TemplateKey();
  engine::GameObject* car = engine::Resources::Instantiate(key);
  CarHunterTarget* target = car ? car->GetComponent<CarHunterTarget>() : nullptr;
  if (!target) {
    engine::Debug::LogError(engine::Str("CarHunterSO: template '", key, "' gives no hunt target car"));
    // The car is already in the scene by now; without this, one that lacks the component would
    // stay there with nobody holding it.
    if (car) engine::Object::Destroy(car);
  }
  return target;
}

}  // namespace driving
