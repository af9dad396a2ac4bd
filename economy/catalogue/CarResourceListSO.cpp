/*
 * Turns the ids of a list asset into loaded cars, so m_carResources keeps the order of m_carIds
 * but can be shorter, and positions in the two need not correspond.
 */
#include "economy/catalogue/CarResourceListSO.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace economy {

std::shared_ptr<CarResourceListSO> CarResourceListSO::Load(const std::string& assetPath) {
  auto list = engine::Resources::Load<CarResourceListSO>(assetPath);
  if (!list) {
    engine::Debug::LogError(engine::Str("Car list '", assetPath, "' is missing or unreadable"));
    return nullptr;
  }
  for (const std::string& id : list->m_carIds) {
    if (auto car = driving::CarResource::Load("Cars/" + id)) list->m_carResources.push_back(std::move(car));
  }
  return list;
}

}  // namespace economy
