#pragma once
// A headless ride for player-car tests: the session's choices as the menu leaves
// them (the car, its untuned stats, the map, the music player), the coins (1000 to
// start), the map records and the player's progress, the map's scene from its scene
// builder (with as many traffic cars as asked; its traffic creates the player car
// from its template) and, when asked, the autopilot at the wheel. The car hunt is
// off unless a test names the hunt's target list.

#include <cstdint>
#include <functional>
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
#include "driving/hunting/CarHunterManager.h"
#include "driving/hunting/HunterTargetTemplates.h"
#include "driving/maps/MapRecordsLoader.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/session/GameSession.h"
#include "economy/session/PlayerProgressService.h"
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
  // huntList: the hunt's target list asset (empty: no hunt); sceneName: the scene's name;
  // beforeLoad runs just before the map's scene loads (stored settings of earlier rides).
  explicit CarTestRide(std::uint32_t seed = 7, int botsAmount = -1, const std::string& map = "Lakeside",
                       const std::string& carId = "rookie", const std::string& huntList = {},
                       const std::string& sceneName = "Ride", const std::function<void()>& beforeLoad = {}) {
    engine::Random::InitState(seed);
    // The player's language is ready, as after the game's start-up.
    content::InitLocalization::Init();
    ChooseRide(carId, map, huntList);
    TrafficCarTemplates::Register();
    PlayerCarTemplates::Register();
    HunterTargetTemplates::Register();
    engine::SceneManager::RegisterScene(sceneName, [map, botsAmount](engine::Scene) {
      MapSceneConfig scene = MapSceneConfig::Load(map);
      if (botsAmount >= 0) scene.botsAmount = botsAmount;
      MapSceneBuilder::Build(*MapConfig::Load(map), scene);
    });
    if (beforeLoad) beforeLoad();
    engine::SceneManager::LoadScene(sceneName);
    engine.Step(1);
    car = Car::player.Get();
    if (engine::GameObject* owner = engine::GameObject::FindWithTag("Traffic")) traffic = owner->GetComponent<Traffic>();
  }

  // The persistent systems with the tuning records, the session and the network
  // flag, the coins, records and progress, and the ride's choices.
  static void ChooseRide(const std::string& carId, const std::string& map, const std::string& huntList = {}) {
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    engine::Object::DontDestroyOnLoad(systems);
    auto* context = systems->AddComponent<framework::GameContext>();
    context->networkManager = systems->AddComponent<multiplayer::NetworkManager>();
    systems->AddComponent<garage::CarTuningLoader>();
    systems->AddComponent<MapRecordsLoader>();
    auto* coins = systems->AddComponent<economy::PreferenceCurrencyProvider>();
    coins->m_defaultValue = 1000;
    auto* currency = systems->AddComponent<economy::CurrencyManager>();
    currency->m_providers = {framework::EngineObjectReference<economy::ICurrencyProvider>(coins)};
    context->currencyManager = currency;
    context->SetPlayerProgressService(systems->AddComponent<economy::PlayerProgressService>());
    if (!huntList.empty()) {
      auto* hunting = systems->AddComponent<CarHunterManager>();
      hunting->LoadTargets(huntList);
      context->carHunterManager = hunting;
    }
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
  static int Coins() {
    int balance = 0;
    framework::GameContext::CurrencyManager()->GetCurrency(economy::CurrencyType::Coins, balance);
    return balance;
  }
  // Steps until the start countdown is over.
  bool Started() { return engine.StepUntil([this] { return !car->firstStart; }, 300); }
  std::string Counter() const { return car->txtStartCounter ? car->txtStartCounter->text() : "<none>"; }
  void Drive() { pilot.emplace(); }
  // Takes every traffic car off the road for good (before the ride starts).
  void ClearRoad() {
    auto cars = traffic->trafficCars;
    for (auto& bot : cars) traffic->RemoveBot(bot.Get());
  }
};

}  // namespace driving::testing
