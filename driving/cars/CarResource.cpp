/*
 * Loads a car's data asset, refuses it with a logged error and null if it is missing or invalid,
 * and otherwise computes the hashes of the car and its tables. The hashes are not among the
 * record's stored fields, so Awake must run before look-ups by skin id.
 */
#include "driving/cars/CarResource.h"

#include "driving/cars/CarIds.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace driving {

void CarResource::Awake() {
  if (!m_id.empty()) m_idHash = StringToId(m_id);
  m_config.Awake();
  m_modificationConfig.Awake();
  m_customizationConfig.UpdateHash();
}

std::shared_ptr<CarResource> CarResource::Load(const std::string& assetPath) {
  auto resource = engine::Resources::Load<CarResource>(assetPath);
  if (!resource) {
    engine::Debug::LogError(engine::Str("Car data asset '", assetPath, "' is missing or unreadable"));
    return nullptr;
  }
  if (std::string problem = resource->m_config.Validate(); !problem.empty()) {
    engine::Debug::LogError(engine::Str("Car data asset '", assetPath, "' refused: ", problem));
    return nullptr;
  }
  resource->Awake();
  return resource;
}

}  // namespace driving
