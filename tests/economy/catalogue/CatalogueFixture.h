#pragma once
// Cars and maps made in code for the catalogue's tests, and a systems object whose
// catalogue holds them, filtered by the remote configuration served to it.

#include <memory>
#include <string>
#include <vector>

#include "driving/cars/CarResource.h"
#include "driving/maps/MapConfig.h"
#include "economy/catalogue/ResourceProvider.h"
#include "tests/economy/remoteconfig/RemoteConfigFixture.h"

namespace economy::test {

inline std::shared_ptr<driving::CarResource> MakeCar(const std::string& id, bool enabledByDefault = true,
                                                     unsigned price = 1000) {
  auto car = std::make_shared<driving::CarResource>();
  car->m_id = id;
  car->m_enabledByDefault = enabledByDefault;
  car->m_config.m_id = id;
  car->m_config.m_price = price;
  car->m_config.m_rentPrice = price / 10;
  car->Awake();
  return car;
}

inline std::shared_ptr<driving::MapConfig> MakeMap(const std::string& scene, int price = 1000) {
  auto map = std::make_shared<driving::MapConfig>();
  map->m_sceneName = scene;
  map->m_price = price;
  map->m_rentPrice = price / 10;
  map->Awake();
  return map;
}

struct CatalogueSystems : RemoteSystems {
  ResourceProvider* catalogue = nullptr;
};

// Serves the remote configuration, builds the systems with a catalogue of these cars
// and maps, and steps until the remote configuration has answered.
inline CatalogueSystems MakeCatalogue(engine::test::TestEngine& engine, const std::string& remoteJson,
                                      ResourceProvider::CarList cars, ResourceProvider::MapList maps) {
  ServeRemoteFile(engine, remoteJson);
  CatalogueSystems made;
  static_cast<RemoteSystems&>(made) = MakeRemoteSystems([&](engine::GameObject& systems, framework::GameContext& context) {
    made.catalogue = systems.AddComponent<ResourceProvider>();
    made.catalogue->m_carResources = std::move(cars);
    made.catalogue->m_mapConfigs = std::move(maps);
    context.resourceProvider = made.catalogue;
  });
  EXPECT_TRUE(StepUntilInitialized(engine, *made.provider));
  engine.Step();
  return made;
}

template <typename List>
std::vector<std::string> Ids(const List& list) {
  std::vector<std::string> ids;
  for (const auto& entry : list) {
    if constexpr (requires { entry->m_sceneName; }) {
      ids.push_back(entry ? entry->m_sceneName : "<null>");
    } else {
      ids.push_back(entry ? entry->m_id : "<null>");
    }
  }
  return ids;
}

}  // namespace economy::test
