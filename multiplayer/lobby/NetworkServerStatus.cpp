/*
 * Polls the network manager on a real-time interval and writes its figures into the status texts.
 * Update decides when a refresh is due, and Refresh can also be called directly without moving
 * that schedule.
 */
#include "multiplayer/lobby/NetworkServerStatus.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

namespace {

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void NetworkServerStatus::Awake() { _networkManager = framework::GameContext::NetworkManager(); }

// Zero lies before any positive clock reading, so the next Update refreshes at once.
void NetworkServerStatus::OnEnable() { _lastUpdateTime = 0.0f; }

void NetworkServerStatus::Update() {
  const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  if (!(now > _lastUpdateTime)) return;
  // Holds the time the next refresh is due, not the last one: a refresh at 12 s with an interval
  // of 5 sets 17.
  _lastUpdateTime = now + timeForUpdate;
  Refresh();
}

void NetworkServerStatus::Refresh() {
  NetworkManager* network = _networkManager.Get();
  if (!network || !network->IsConnected()) {
    for (const auto* text : {&playersInQueueText, &roomCountText, &regionText, &pingText}) Write(*text, "-");
    return;
  }
  Write(playersInQueueText, std::to_string(network->GetPlayerCountOnMasterServer()));
  Write(roomCountText, std::to_string(network->GetRoomCountOnMasterServer()));
  Write(regionText, network->CloudRegion());
  Write(pingText, std::to_string(network->GetPing()));
}

}  // namespace multiplayer
