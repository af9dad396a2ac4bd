/*
 * Polls the connection every frame and deactivates its own object once ready, which also ends the
 * polling until it is activated again.
 */
#include "multiplayer/lobby/ConnectionPreloader.h"

#include "engine/core/GameObject.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

void ConnectionPreloader::Awake() { _networkManager = framework::GameContext::NetworkManager(); }

void ConnectionPreloader::Update() {
  if (_networkManager && _networkManager->IsConnectedAndReady()) gameObject()->SetActive(false);
}

}  // namespace multiplayer
