#pragma once
// BuiltInCatalogue: the cars and maps of the game's data assets ("Cars/", "Maps/"),
// in the order the resource store lists them, for the menus and the start of a ride
// until the catalogue with its remote lists answers them. Assets that do not load are
// skipped (the store logs them).

#include <memory>
#include <string>
#include <vector>

namespace driving {
class CarResource;
class MapConfig;
}  // namespace driving

namespace economy {

class BuiltInCatalogue {
 public:
  BuiltInCatalogue() = delete;

  static std::vector<std::shared_ptr<driving::CarResource>> Cars();
  static std::vector<std::shared_ptr<driving::MapConfig>> Maps();
  // The car of that id, or null.
  static std::shared_ptr<driving::CarResource> Car(const std::string& id);
  // The first car the player owns, else the first car; null without cars.
  static std::shared_ptr<driving::CarResource> DefaultCar();
};

}  // namespace economy
