#pragma once
// A headless ride for player-car tests: the session's choices as the menu leaves
// them (the car, its untuned stats, the map, the music player), the map's scene from its scene
// builder (with as many traffic cars as asked; its traffic creates the player car
// from its template) and, when asked, the autopilot at the wheel.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/audio/MusicManager.h"
#include "content/audio/SoundGroups.h"
#include "content/localization/InitLocalization.h"
#include "devtools/autopilot/Autopilot.h"
#include "driving/car/Car.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/cars/CarTuningSaveData.h"
#include "driving/maps/MapConfig.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/maps/MapSceneConfig.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "multiplayer/NetworkManager.h"

namespace driving::testing {

struct CarTestRide {
  engine::test::TestEngine engine;
  std::optional<devtools::Autopilot> pilot;
  Car* car = nullptr;
  Traffic* traffic = nullptr;

  // botsAmount: the highest traffic template number (-1: the map's own traffic).
  explicit CarTestRide(std::uint32_t seed = 7, int botsAmount = -1, const std::string& map = "Lakeside",
                       const std::string& carId = "rookie") {
    engine::Random::InitState(seed);
    // The player's language is ready, as after the game's start-up.
    content::InitLocalization::Init();
    ChooseRide(carId, map);
    TrafficCarTemplates::Register();
    PlayerCarTemplates::Register();
    engine::SceneManager::RegisterScene("Ride", [map, botsAmount](engine::Scene) {
      MapSceneConfig scene = MapSceneConfig::Load(map);
      if (botsAmount >= 0) scene.botsAmount = botsAmount;
      MapSceneBuilder::Build(*MapConfig::Load(map), scene);
    });
    engine::SceneManager::LoadScene("Ride");
    engine.Step(1);
    car = Car::player.Get();
    if (engine::GameObject* owner = engine::GameObject::FindWithTag("Traffic")) traffic = owner->GetComponent<Traffic>();
  }

  // The persistent systems with the tuning records, the session and the network
  // flag, and the ride's choices.
  static void ChooseRide(const std::string& carId, const std::string& map) {
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    engine::Object::DontDestroyOnLoad(systems);
    auto* context = systems->AddComponent<framework::GameContext>();
    context->networkManager = systems->AddComponent<multiplayer::NetworkManager>();
    systems->AddComponent<garage::CarTuningLoader>();
    auto* music = engine::GameObject::Create("MusicManager", systems->transform());
    music->SetTag(content::MusicManager::kTag);
    auto* musicManager = music->AddComponent<content::MusicManager>();
    musicManager->music = content::SoundGroups::Get().Clips("MUSIC");
    context->musicManager = musicManager;
    auto* session = systems->AddComponent<economy::GameSession>();
    context->gameSession = session;
    auto car = CarResource::Load("Cars/" + carId);
    const CarConfig& config = car->config();
    CarTuningSaveData untuned(config.m_id, config.defaultSkinId(), 0, 0, 0, 0, 0, 0, 0, 0, config.defaultPaintColor(),
                              config.defaultAttenuationColor(), config.defaultWheelPaintColor(),
                              config.defaultInteriourColor());
    economy::UserGameDataContainer& choices = *session->UserGameDataContainer();
    choices.SetCarConfig(std::make_shared<CarConfig>(config));
    choices.SetCarStats(garage::SpecsTuningHandler::EvaluateStats(*car, untuned));
    choices.SetMapConfig(MapConfig::Load(map));
  }

  // The stats the session holds for the ride.
  static RuntimeCarStats SessionStats() {
    return framework::GameContext::GameSession()->UserGameDataContainer()->CarStats();
  }

  VertexPath& Path() const { return traffic->path->Path(); }
  std::string Counter() const { return car->txtStartCounter ? car->txtStartCounter->text() : "<none>"; }
  void Drive() { pilot.emplace(); }
  // Takes every traffic car off the road for good (before the ride starts).
  void ClearRoad() {
    auto cars = traffic->trafficCars;
    for (auto& bot : cars) traffic->RemoveBot(bot.Get());
  }
};

}  // namespace driving::testing
