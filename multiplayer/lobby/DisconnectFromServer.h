#pragma once
// DisconnectFromServer: a button's way to end the connection to the room service.

#include "engine/core/Behaviour.h"

namespace multiplayer {

class DisconnectFromServer : public engine::Behaviour {
 public:
  void Disconnect();
};

}  // namespace multiplayer
