/*
 * Loads map assets and answers from stored player data whether a map is owned or rented. Each of
 * these queries validates the config first, so a null or nameless one is logged and answers false.
 */
#include "driving/maps/MapConfig.h"

#include "driving/cars/CarIds.h"
#include "economy/rent/RentHandler.h"
#include "economy/rent/RentManager.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"

namespace driving {

int MapConfig::StringToId(const std::string& s) { return driving::StringToId(s); }

void MapConfig::Awake() { m_idHash = StringToId(m_sceneName); }

std::shared_ptr<MapConfig> MapConfig::Load(const std::string& sceneName) {
  auto config = engine::Resources::Load<MapConfig>("Maps/" + sceneName);
  if (!config) return nullptr;
  // The id hash is not among the JSON fields, so it is derived here from the loaded scene name.
  config->Awake();
  return config;
}

bool MapUtils::ValidateMapConfig(const MapConfig* config) {
  if (config && !config->m_sceneName.empty()) return true;
  engine::Debug::LogError("Provided MapConfig is null or empty.");
  return false;
}

bool MapUtils::IsMapPurchased(const MapConfig* config) {
  if (!ValidateMapConfig(config)) return false;
  // A free map counts as purchased without any stored entry.
  return config->m_price <= 0 || engine::PlayerPrefs::GetInt(config->m_sceneName, 0) > 0;
}

bool MapUtils::IsMapRented(const MapConfig* config) {
  if (!ValidateMapConfig(config)) return false;
  return economy::RentManager::IsRented(economy::RentHandler::GetExpireDateKey(config->m_sceneName));
}

bool MapUtils::IsMapRented(const MapConfig* config, engine::TimeSpan& timeLeft) {
  // Cleared before validation, so a rejected config also leaves a defined value.
  timeLeft = engine::TimeSpan::Zero;
  if (!ValidateMapConfig(config)) return false;
  return economy::RentManager::TryGetTimeLeft(economy::RentHandler::GetExpireDateKey(config->m_sceneName), timeLeft);
}

}  // namespace driving
