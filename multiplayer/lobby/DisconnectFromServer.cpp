/*
 * Forwards the call to the context's network manager and does nothing when there is none.
 */
#include "multiplayer/lobby/DisconnectFromServer.h"

#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

void DisconnectFromServer::Disconnect() {
  if (NetworkManager* network = framework::GameContext::NetworkManager()) network->DisconnectFromServer();
}

}  // namespace multiplayer
