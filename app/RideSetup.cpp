#include "app/RideSetup.h"

#include <memory>

#include "driving/cars/CarResource.h"
#include "driving/cars/CarTuningSaveData.h"
#include "driving/cars/CarUtils.h"
#include "driving/maps/MapConfig.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/SpecsTuningHandler.h"

namespace app {

namespace {

std::string NameOf(const std::string& assetPath) { return assetPath.substr(assetPath.rfind('/') + 1); }

}  // namespace

bool RideSetup::Prepare(const std::string& sceneName, const std::string& carId) {
  auto car = driving::CarResource::Load("Cars/" + carId);
  if (!car) {
    engine::Debug::LogError(engine::Str("Ride: there is no car '", carId, "'"));
    return false;
  }
  auto map = driving::MapConfig::Load(sceneName);
  if (!map) {
    engine::Debug::LogError(engine::Str("Ride: there is no map '", sceneName, "'"));
    return false;
  }
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!choices) return false;

  // The car as the player tuned it in the garage.
  const driving::CarConfig& config = car->config();
  driving::CarTuningSaveData tuning = garage::CarTuningLoader::DefaultRecord(config);
  if (garage::CarTuningLoader* loader = garage::CarTuningLoader::Instance()) loader->LoadTuning(config, tuning);
  choices->SetCarConfig(std::make_shared<driving::CarConfig>(config));
  choices->SetCarStats(garage::SpecsTuningHandler::EvaluateStats(*car, tuning));
  choices->SetMapConfig(map);
  choices->SetTrafficAmount(engine::PlayerPrefs::GetInt("trafficAmount", 0));
  choices->SetTrafficMode(0);
  return true;
}

bool RideSetup::IsMap(const std::string& sceneName) { return engine::Resources::Exists("Maps/" + sceneName); }

std::string RideSetup::DefaultScene() {
  auto maps = engine::Resources::List("Maps");
  return maps.empty() ? std::string() : NameOf(maps.front());
}

std::vector<std::string> RideSetup::CarIds() {
  std::vector<std::string> ids;
  for (const std::string& asset : engine::Resources::List("Cars")) ids.push_back(NameOf(asset));
  return ids;
}

std::string RideSetup::DefaultCar() {
  auto cars = engine::Resources::List("Cars");
  for (const std::string& asset : cars) {
    auto car = driving::CarResource::Load(asset);
    if (car && driving::CarUtils::IsCarPurchased(&car->config())) return car->stringId();
  }
  return cars.empty() ? std::string() : NameOf(cars.front());
}

}  // namespace app
