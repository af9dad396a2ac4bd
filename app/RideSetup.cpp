/*
 * Turns a scene name and a car id into the choices kept in the session for a ride, and finds maps
 * and cars through the Maps and Cars asset folders. Prepare looks up the car, the map and the
 * session first and writes only afterwards, so an unknown name leaves the earlier choices as they
 * were. The car is applied before the map and traffic are set.
 */
#include "app/RideSetup.h"

#include <memory>

#include "driving/cars/CarResource.h"
#include "driving/maps/MapConfig.h"
#include "driving/cars/CarUtils.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarSelectionHandler.h"

namespace app {

namespace {

// Gives the text after the last slash, so "Cars/abc" becomes "abc". Without a slash rfind answers
// npos, and adding 1 wraps it to 0, which keeps the whole string.
std::string NameOf(const std::string& assetPath) { return assetPath.substr(assetPath.rfind('/') + 1); }

}  // namespace

bool RideSetup::Prepare(const std::string& sceneName, const std::string& carId) {
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  if (!catalogue || !catalogue->GetCarResource(carId)) {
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
  if (!garage::CarSelectionHandler::ApplyCarToSession(carId)) return false;
  choices->SetMapConfig(map);
  // A player with no stored amount gets 0.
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

// Goes through the cars in list order and stops at the first one purchased, passing over a car
// that does not load. With none owned it answers the first listed name, and with no cars at all an
// empty string.
std::string RideSetup::DefaultCar() {
  auto cars = engine::Resources::List("Cars");
  for (const std::string& asset : cars) {
    auto car = driving::CarResource::Load(asset);
    if (car && driving::CarUtils::IsCarPurchased(&car->config())) return car->stringId();
  }
  return cars.empty() ? std::string() : NameOf(cars.front());
}

}  // namespace app
