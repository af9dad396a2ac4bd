/*
 * Answers whether a car is owned, rented or open to a free roll, from player preferences and the
 * rent manager. Each query first validates the config, so a null one or one with an empty id logs
 * an error and yields false.
 */
#include "driving/cars/CarUtils.h"

#include "economy/rent/RentHandler.h"
#include "economy/rent/RentManager.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace driving {

namespace {
std::string FreeRollKey(const CarConfig& config) { return config.m_id + "_freeRoll"; }
}  // namespace

bool CarUtils::ValidateCarConfig(const CarConfig* config) {
  if (config && !config->m_id.empty()) return true;
  engine::Debug::LogError("Provided CarConfig is null or empty.");
  return false;
}

bool CarUtils::IsCarPurchased(const CarConfig* config) {
  if (!ValidateCarConfig(config)) return false;
  int stored = engine::PlayerPrefs::GetInt(config->m_id, 0);
  // A rewarded car's stored number is progress towards its price: at price 5, 4 is not enough and
  // 5 is. The sign is tested first because -1 cast to unsigned would pass as a huge number.
  if (config->m_isRewarded) return stored >= 0 && static_cast<unsigned>(stored) >= config->m_price;
  return config->m_price == 0 || stored > 0;
}

bool CarUtils::IsCarRented(const CarConfig* config) {
  if (!ValidateCarConfig(config)) return false;
  return economy::RentManager::IsRented(economy::RentHandler::GetExpireDateKey(config->m_id));
}

bool CarUtils::IsCarRented(const CarConfig* config, engine::TimeSpan& timeLeft) {
  // Cleared first, so an invalid config leaves no stale time behind.
  timeLeft = engine::TimeSpan::Zero;
  if (!ValidateCarConfig(config)) return false;
  return economy::RentManager::TryGetTimeLeft(economy::RentHandler::GetExpireDateKey(config->m_id), timeLeft);
}

bool CarUtils::IsFreeRollAllowed(const CarConfig* config) {
  if (!ValidateCarConfig(config)) return false;
  // A missing counter reads as 0, so the first free roll is allowed; one IncrementFreeRollUsage
  // call ends that.
  return engine::PlayerPrefs::GetInt(FreeRollKey(*config), 0) == 0;
}

void CarUtils::IncrementFreeRollUsage(const CarConfig* config) {
  if (!ValidateCarConfig(config)) return;
  engine::PlayerPrefs::SetInt(FreeRollKey(*config), engine::PlayerPrefs::GetInt(FreeRollKey(*config), 0) + 1);
}

}  // namespace driving
