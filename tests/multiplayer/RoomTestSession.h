#pragma once
// The game's side of a room in tests: a headless engine with the persistent systems
// (their network manager connects through the game's room network) and a room
// server on 127.0.0.1, plus raw room clients standing in for the other players.
// Pump steps the engine a frame at a time and services the others, until a
// condition holds or the wall-clock time-out passes.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/Time.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "engine/testing/TestEngine.h"
#include "multiplayer/NetworkManager.h"
#include "platform/PlatformSettings.h"
#include "platform/network/RoomNetwork.h"
#include "tests/driving/traffic/TrafficTestRide.h"
#include "tests/support/RoomTestServers.h"

namespace multiplayer::testing {

class RoomTestSession {
 public:
  explicit RoomTestSession(roomtest::ServerKind kind = roomtest::ServerKind::InProcess)
      : RoomTestSession(roomtest::MakeServer(kind)) {}
  explicit RoomTestSession(std::unique_ptr<roomtest::TestRoomServer> roomServer) : server(std::move(roomServer)) {
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.rooms.host = "127.0.0.1";
    settings.rooms.port = server->Port();
    settings.rooms.timeoutMs = roomtest::Ms(1500);
    platform::PlatformSettings::Set(settings);
    systems = std::make_unique<driving::testing::TestSystems>();
    network = systems->network;
  }

  std::unique_ptr<roomtest::TestRoomServer> server;
  engine::test::TestEngine engine;
  std::unique_ptr<driving::testing::TestSystems> systems;
  NetworkManager* network = nullptr;
  std::vector<std::unique_ptr<roomtest::RecordingClient>> peers;
  // Wall-clock milliseconds between the frames Pump steps.
  int frameSleepMs = 1;

  // What a ride of the room needs: the car templates (the player's, the traffic's and
  // their replicas), the map scenes (their names answered), and the rookie car.
  std::vector<std::string> PrepareRide() {
    driving::TrafficCarTemplates::Register();
    driving::PlayerCarTemplates::Register();
    ReplicaCarTemplates::Register();
    std::vector<std::string> maps = driving::MapSceneBuilder::RegisterMapScenes();
    auto rookie = driving::CarResource::Load("Cars/rookie");
    systems->choices->SetCarConfig(std::make_shared<driving::CarConfig>(rookie->config()));
    systems->choices->SetCarStats(garage::SpecsTuningHandler::EvaluateStats(*rookie, {}));
    return maps;
  }

  bool Pump(const std::function<bool()>& done, int timeoutMs = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(roomtest::Ms(timeoutMs));
    for (;;) {
      engine.Step(1);
      for (auto& p : peers) p->client.Service();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(frameSleepMs));
    }
  }
  void PumpFor(int ms) {
    Pump([] { return false; }, ms);
  }
  // Steps frames, servicing the others after each, so that a long stretch of game time
  // on a slow machine never lets the server time them out.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1);
      for (auto& p : peers) p->client.Service();
    }
  }
  // Steps frames until `seconds` of the engine's real time have passed, servicing the others.
  void StepSeconds(double seconds) {
    const double end = engine::Time::RealtimeSinceStartup() + seconds - 1e-9;
    while (engine::Time::RealtimeSinceStartup() < end) Step(1);
  }

  bool Connect(const std::string& region = "eu") {
    network->ConnectToMasterServer(region, true);
    return Pump([&] { return network->IsConnectedAndReady(); });
  }
  bool CreateRoom(const std::string& name) {
    return platform::RoomNetwork::Client().OpCreateRoom(name, {4, true, true}) &&
           Pump([] { return platform::RoomNetwork::Client().InRoom(); });
  }
  bool JoinRoom(const std::string& name) {
    return platform::RoomNetwork::Client().OpJoinRoom(name) &&
           Pump([] { return platform::RoomNetwork::Client().InRoom(); });
  }

  // Another player, connected and ready.
  roomtest::RecordingClient& AddPeer(const std::string& nickname = "Peer", const std::string& region = "eu") {
    peers.push_back(std::make_unique<roomtest::RecordingClient>());
    roomtest::RecordingClient& peer = *peers.back();
    peer.client.SetNickname(nickname);
    peer.client.Connect(roomtest::Settings(server->Port(), region));
    Pump([&] { return peer.client.IsConnectedAndReady(); });
    return peer;
  }
  bool PeerCreates(roomtest::RecordingClient& peer, const std::string& name) {
    return peer.client.OpCreateRoom(name, {4, true, true}) && Pump([&] { return peer.client.InRoom(); });
  }
  bool PeerJoins(roomtest::RecordingClient& peer, const std::string& name) {
    return peer.client.OpJoinRoom(name) && Pump([&] { return peer.client.InRoom(); });
  }
  // Everybody sees n active players.
  bool RoomOf(int n) {
    return Pump([&] {
      if (network->PlayerCountInRoom() != n) return false;
      for (auto& p : peers) {
        if (p->client.InRoom() && p->client.CurrentRoom()->PlayerCount() != n) return false;
      }
      return true;
    });
  }
};

}  // namespace multiplayer::testing
