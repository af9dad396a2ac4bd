/*
 * Shows the number of players online in one text, polling the network manager at a real-time
 * interval and showing \"-\" while not connected.
 */
#include "multiplayer/lobby/PlayerInQueueCounter.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

void PlayerInQueueCounter::Awake() { _networkManager = framework::GameContext::NetworkManager(); }

void PlayerInQueueCounter::OnEnable() { _lastUpdateTime = 0.0f; }

void PlayerInQueueCounter::Update() {
  const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  if (!(now > _lastUpdateTime)) return;
  // Stores when the next update is due, so enabling resets it to zero to force one at once. It
  // moves on even without a text.
  _lastUpdateTime = now + timeForUpdate;
  if (!playersInQueueText) return;
  NetworkManager* network = _networkManager.Get();
  playersInQueueText->SetText(network && network->IsConnected() ? std::to_string(network->GetPlayerCountOnMasterServer())
                                                                : "-");
}

}  // namespace multiplayer
