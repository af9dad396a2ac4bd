#pragma once
// A headless map scene for traffic tests: the traffic templates, the map's scene
// built through its scene builder, and a tracked point the test drives by writing
// Traffic::trafficDistPos as the player car does.

#include <cmath>
#include <cstdint>
#include <string>

#include "content/localization/InitLocalization.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "economy/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace driving::testing {

// The persistent systems object as the game's template makes it, with the managers a ride reaches.
struct TestSystems {
  multiplayer::NetworkManager* network = nullptr;
  economy::UserGameDataContainer* choices = nullptr;

  TestSystems() {
    auto* systems = engine::GameObject::Create("Systems");
    auto* context = systems->AddComponent<framework::GameContext>();
    network = systems->AddComponent<multiplayer::NetworkManager>();
    context->networkManager = network;
    auto* session = systems->AddComponent<economy::GameSession>();
    context->gameSession = session;
    choices = session->UserGameDataContainer();
    engine::Object::DontDestroyOnLoad(systems);
    // The HUD's texts come from the player's language, as after the game's start-up.
    content::InitLocalization::Init();
  }
};

// What the menu chose for the ride.
struct RideChoice {
  int trafficMode = 0;  // 1: two-way
  int trafficAmount = 0;
  bool multiplayer = false;  // joins the room of the offline network manager, never as its master
};

struct TrafficTestRide {
  engine::test::TestEngine engine;
  TestSystems systems;
  multiplayer::NetworkManager* network = systems.network;
  Traffic* traffic = nullptr;
  // The player's distance along the path (the tracked point is 200 ahead of it).
  float distance = 0.0f;

  explicit TrafficTestRide(const std::string& map, RideChoice choice = {}, std::uint32_t seed = 7) {
    network->isMultiplayer = choice.multiplayer;
    systems.choices->SetTrafficMode(choice.trafficMode);
    systems.choices->SetTrafficAmount(choice.trafficAmount);
    engine::Random::InitState(seed);
    TrafficCarTemplates::Register();
    MapSceneBuilder::RegisterMapScenes();
    engine::SceneManager::LoadScene(map);
    engine.Step(1);
    if (engine::GameObject* owner = engine::GameObject::FindWithTag("Traffic"))
      traffic = owner->GetComponent<Traffic>();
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
    distance = std::fmod(distance + kmh / 3.6f * static_cast<float>(engine::Engine::Config().frameStep), Path().length);
    traffic->trafficDistPos[0] = distance + 200.0f;
    engine.Step(1);
  }
};

}  // namespace driving::testing
