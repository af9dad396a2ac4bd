/*
 * Builds new lists of cars and maps straight from the resource store on each call and keeps no
 * state between calls; the search by id loads a single asset, while the default car is picked from
 * a complete car list.
 */
#include "economy/catalogue/BuiltInCatalogue.h"

#include "driving/cars/CarResource.h"
#include "driving/cars/CarUtils.h"
#include "driving/maps/MapConfig.h"
#include "engine/core/Resources.h"

namespace economy {

namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back;
// "Maps/Lakeside" gives "Lakeside".
std::string NameOf(const std::string& assetPath) { return assetPath.substr(assetPath.rfind('/') + 1); }

}  // namespace

std::vector<std::shared_ptr<driving::CarResource>> BuiltInCatalogue::Cars() {
  std::vector<std::shared_ptr<driving::CarResource>> cars;
  for (const std::string& asset : engine::Resources::List("Cars")) {
    if (auto car = driving::CarResource::Load(asset)) cars.push_back(std::move(car));
  }
  return cars;
}

std::vector<std::shared_ptr<driving::MapConfig>> BuiltInCatalogue::Maps() {
  std::vector<std::shared_ptr<driving::MapConfig>> maps;
  for (const std::string& asset : engine::Resources::List("Maps")) {
    if (auto map = driving::MapConfig::Load(NameOf(asset))) maps.push_back(std::move(map));
  }
  return maps;
}

std::shared_ptr<driving::CarResource> BuiltInCatalogue::Car(const std::string& id) {
  if (id.empty() || !engine::Resources::Exists("Cars/" + id)) return nullptr;
  return driving::CarResource::Load("Cars/" + id);
}

std::shared_ptr<driving::CarResource> BuiltInCatalogue::DefaultCar() {
  auto cars = Cars();
  for (const auto& car : cars) {
    // The purchase test alone decides here; the rent test is not asked.
    if (driving::CarUtils::IsCarPurchased(&car->config())) return car;
  }
  return cars.empty() ? nullptr : cars.front();
}

}  // namespace economy
