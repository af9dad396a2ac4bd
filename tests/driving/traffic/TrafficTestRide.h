#pragma once
// A headless map scene for traffic tests: the traffic templates, the map's scene
// built through its scene builder, and a tracked point the test drives by writing
// Traffic::trafficDistPos as the player car does.

#include <cmath>
#include <cstdint>
#include <string>

#include "driving/maps/MapSceneBuilder.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace driving::testing {

// The persistent systems object as the game's template makes it, with the managers a ride reaches.
inline multiplayer::NetworkManager* MakeSystems() {
  auto* systems = engine::GameObject::Create("Systems");
  auto* context = systems->AddComponent<framework::GameContext>();
  auto* network = systems->AddComponent<multiplayer::NetworkManager>();
  context->networkManager = network;
  engine::Object::DontDestroyOnLoad(systems);
  return network;
}

struct TrafficTestRide {
  engine::test::TestEngine engine;
  multiplayer::NetworkManager* network = MakeSystems();
  Traffic* traffic = nullptr;
  // The player's distance along the path (the tracked point is 200 ahead of it).
  float distance = 0.0f;

  // A multiplayer ride joins the room of the offline network manager, never as its master.
  explicit TrafficTestRide(const std::string& map, std::uint32_t seed = 7, bool multiplayer = false) {
    network->isMultiplayer = multiplayer;
    engine::Random::InitState(seed);
    TrafficCarTemplates::Register();
    MapSceneBuilder::RegisterMapScenes();
    engine::SceneManager::LoadScene(map);
    engine.Step(1);
    if (engine::GameObject* owner = engine::GameObject::FindWithTag("Traffic")) traffic = owner->GetComponent<Traffic>();
  }

  VertexPath& Path() const { return traffic->path->Path(); }

  // Places the player at a distance and starts the ride's traffic there.
  void Start(float at) {
    distance = at;
    traffic->trafficDistPos[0] = distance + 200.0f;
    traffic->Restart();
  }

  // One frame with the player moving at kmh.
  void Drive(float kmh) {
    distance = std::fmod(distance + kmh / 3.6f * static_cast<float>(engine::Engine::Config().frameStep),
                         Path().length);
    traffic->trafficDistPos[0] = distance + 200.0f;
    engine.Step(1);
  }
};

}  // namespace driving::testing
