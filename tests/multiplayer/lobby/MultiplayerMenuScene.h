#pragma once
// The menu scene (tests/garage/menu/MenuTestScene.h) with a room server on 127.0.0.1
// that its network manager connects to, and raw room clients standing in for other
// players. Pump steps the menu a frame at a time and services the others, until a
// condition holds or the wall-clock time-out passes.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "multiplayer/NetworkManager.h"
#include "platform/PlatformSettings.h"
#include "platform/network/RoomNetwork.h"
#include "tests/garage/menu/MenuTestScene.h"
#include "tests/support/RoomTestServers.h"

namespace multiplayer::testing {

struct MultiplayerMenuScene {
  // Loads the menu at once unless told to wait (for a window to open first).
  explicit MultiplayerMenuScene(bool load = true) {
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.rooms.host = "127.0.0.1";
    settings.rooms.port = server.Port();
    settings.rooms.timeoutMs = roomtest::Ms(1500);
    // The others connect to "eu" (roomtest::Settings); measured round trips on a busy
    // machine could send the menu to another region, where it never meets them.
    settings.rooms.fixedRegion = "eu";
    platform::PlatformSettings::Set(settings);
    if (load) Load();
  }
  void Load() {
    menu.Load();
    menu.StepFor(2.0);
  }

  bool Pump(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(roomtest::Ms(timeoutMs));
    for (;;) {
      menu.engine.Step(1);
      for (auto& p : peers) p->client.Service();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  roomtest::RecordingClient& AddPeer(const std::string& nickname) {
    peers.push_back(std::make_unique<roomtest::RecordingClient>());
    roomtest::RecordingClient& peer = *peers.back();
    peer.client.SetNickname(nickname);
    peer.client.Connect(roomtest::Settings(server.Port()));
    Pump([&] { return peer.client.IsConnectedAndReady(); });
    return peer;
  }

  static engine::GameObject* Object(const std::string& name) { return engine::GameObject::Find(name, true); }
  static bool Shown(const std::string& name) {
    engine::GameObject* go = Object(name);
    return go && go->ActiveInHierarchy();
  }
  template <typename T>
  static T* Get(const std::string& name) {
    engine::GameObject* go = Object(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  static std::string TextOf(const std::string& name) {
    auto* text = Get<engine::Text>(name);
    return text ? text->text() : std::string("<none>");
  }
  static void Tap(const std::string& name) { Get<engine::Button>(name)->Click(); }
  bool OnTop(const std::string& name) const {
    garage::ScreenView* top = menu.Views()->currentView();
    return top && top->gameObject()->Name() == name && top->state() == garage::ToggleState::Shown;
  }
  NetworkManager* Network() const { return menu.systems.network; }
  static platform::rooms::RoomClient& Local() { return platform::RoomNetwork::Client(); }

  // Multiplayer on, play tapped: the multiplayer view, connected.
  bool EnterConnected() {
    Get<engine::Toggle>("MultiplayerToggle")->SetIsOn(true);
    Tap("PlayButton");
    return Pump([&] { return OnTop("MultiplayerView") && Network()->IsConnectedAndReady(); });
  }

  roomtest::InProcessRoomServer server;
  garage::test::MenuTestScene menu;
  std::vector<std::unique_ptr<roomtest::RecordingClient>> peers;
};

}  // namespace multiplayer::testing
