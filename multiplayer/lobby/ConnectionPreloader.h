#pragma once
// ConnectionPreloader: the waiting indicator of the multiplayer view while the game
// connects to the room service; it switches its own object off as soon as the
// connection is ready for matchmaking. Its close button disconnects
// (NetworkMainMenu::CloseConnectionPreloader).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace multiplayer {

class NetworkManager;

class ConnectionPreloader : public engine::Behaviour {
 public:
  engine::Ref<NetworkManager> _networkManager;

  void Awake() override;
  void Update() override;
};

}  // namespace multiplayer
