#pragma once
// NetworkMainMenu: the menu's front to the multiplayer service: the multiplayer view
// connects through it, and a map chosen in multiplayer mode opens a private room. The
// lobbies are not in the game yet; both operations connect to the service when not
// connected (the network manager reports that it is not available in this build).

#include "engine/core/Behaviour.h"

namespace multiplayer {

class NetworkMainMenu : public engine::Behaviour {
 public:
  void ConnectToServer();
  void CreatePrivateRoom();
};

}  // namespace multiplayer
