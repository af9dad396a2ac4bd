/*
 * Copies the switch's state into the network manager's flag; with no network manager the change is
 * dropped.
 */
#include "multiplayer/lobby/MultiplayerMode.h"

#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

void MultiplayerMode::MultiplayerModeState(bool active) {
  if (NetworkManager* network = framework::GameContext::NetworkManager()) network->isMultiplayer = active;
}

}  // namespace multiplayer
