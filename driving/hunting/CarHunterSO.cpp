#include "driving/hunting/CarHunterSO.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace driving {

std::shared_ptr<CarHunterSO> CarHunterSO::Load(const std::string& key) {
  if (key.empty()) return nullptr;
  auto target = engine::Resources::Load<CarHunterSO>(key);
  if (!target) engine::Debug::LogError(engine::Str("Car hunt: no target '", key, "'"));
  return target;
}

}  // namespace driving
