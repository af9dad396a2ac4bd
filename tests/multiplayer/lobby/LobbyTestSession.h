#pragma once
// The lobbies in tests: a room session (tests/multiplayer/RoomTestSession.h) whose
// frames are 1/120 s of game time apart and paced by the wall clock, so that the
// lobbies' time-outs leave the room server seconds to answer, with a quick-game
// lobby and a private-room panel built from plain objects. Both outlive the map a
// started game loads, so that tests can look at them afterwards.

#include <memory>
#include <string>
#include <vector>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "economy/catalogue/ResourceProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "multiplayer/lobby/ElapsedTimer.h"
#include "multiplayer/lobby/PrivateNetworkGame.h"
#include "multiplayer/lobby/QuickNetworkGame.h"
#include "platform/network/RoomNetwork.h"
#include "tests/multiplayer/RoomTestSession.h"

namespace multiplayer::testing {

// A room server with its own regions (in the order the service lists them).
inline std::unique_ptr<roomtest::TestRoomServer> ServerWithRegions(const std::vector<std::string>& regions) {
  auto config = roomtest::InProcessRoomServer::Defaults();
  config.regions.clear();
  for (const auto& r : regions) config.regions.push_back({r, 0});
  return std::make_unique<roomtest::InProcessRoomServer>(config);
}

struct LobbySession : RoomTestSession {
  engine::GameObject* quickObject = nullptr;
  QuickNetworkGame* quick = nullptr;
  engine::GameObject* privateObject = nullptr;
  PrivateNetworkGame* room = nullptr;

  explicit LobbySession(std::unique_ptr<roomtest::TestRoomServer> roomServer =
                            std::make_unique<roomtest::InProcessRoomServer>())
      : RoomTestSession(std::move(roomServer)) {
    frameSleepMs = roomtest::Ms(3);
    engine::Engine::SetFrameStep(1.0 / 120.0);
    AddCatalogue();
    BuildQuick();
    BuildPrivate();
  }

  static engine::GameObject* Part(const char* name, engine::Transform* parent, bool active) {
    engine::GameObject* go = engine::RectTransform::Create(name, parent)->gameObject();
    go->SetActive(active);
    return go;
  }

  // The game's catalogue, as the systems template has it.
  void AddCatalogue() {
    engine::GameObject* systemsObject = engine::GameObject::Find("Systems");
    economy::ResourceProvider* catalogue = nullptr;
    {
      engine::AwakeBatch batch;
      catalogue = systemsObject->AddComponent<economy::ResourceProvider>();
      catalogue->LoadCatalogue("Catalogue");
    }
    framework::GameContext::Instance()->resourceProvider = catalogue;
    engine.Step(1);
  }

  void BuildQuick() {
    engine::AwakeBatch batch;
    quickObject = engine::RectTransform::Create("QuickGame")->gameObject();
    quickObject->SetActive(false);
    engine::Object::DontDestroyOnLoad(quickObject);
    quick = quickObject->AddComponent<QuickNetworkGame>();
    quick->elapsedTimer = Part("Clock", quickObject->transform(), true)->AddComponent<ElapsedTimer>();
    quick->elapsedTimer->autoStart = true;
  }

  void BuildPrivate() {
    engine::AwakeBatch batch;
    privateObject = engine::RectTransform::Create("PrivateRoom")->gameObject();
    privateObject->SetActive(false);
    engine::Object::DontDestroyOnLoad(privateObject);
    engine::Transform* root = privateObject->transform();
    room = privateObject->AddComponent<PrivateNetworkGame>();
    room->loader = Part("Loader", root, false);
    room->roomView = Part("RoomView", root, false);
    room->joinRoomView = Part("JoinView", root, false);
    room->createRetry = Part("Retry", root, false);
    room->errorText = Part("Error", root, false);
    room->enterCodeText = Part("Code", room->roomView->transform(), true)->AddComponent<engine::Text>();
    room->startGameButton = Part("Start", room->roomView->transform(), true)->AddComponent<engine::Button>();
    room->friendlyFireToggle = Part("Collide", room->roomView->transform(), true)->AddComponent<engine::Toggle>();
    room->noCrashGameToggle = Part("NoCrash", room->roomView->transform(), true)->AddComponent<engine::Toggle>();
  }

  // The maps a started game loads, in the build list, and the car a ride needs.
  void PrepareRides() { engine::SceneManager::SetBuildList(PrepareRide()); }

  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->ActiveSelf(); }
  bool StartShown() const { return room->startGameButton->gameObject()->ActiveSelf(); }
  static platform::rooms::RoomClient& Local() { return platform::RoomNetwork::Client(); }
  // Waits until the private panel has settled on a view.
  bool PanelSettled() {
    return Pump([&] { return !room->IsBusy(); }, 30000);
  }
};

}  // namespace multiplayer::testing
