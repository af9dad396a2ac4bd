#include "multiplayer/lobby/NetworkMainMenu.h"

#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

void NetworkMainMenu::ConnectToServer() {
  NetworkManager* network = framework::GameContext::NetworkManager();
  if (network && !network->IsConnectedAndReady()) network->ConnectToMasterServer();
}

void NetworkMainMenu::CreatePrivateRoom() { ConnectToServer(); }

}  // namespace multiplayer
