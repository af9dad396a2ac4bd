#pragma once
// Reconnection: a scene component that, while enabled, answers a recoverable
// disconnect (an exception in the connection, a server or client time-out, a
// disconnect by the server's logic or for an unknown reason) by asking the room
// service to reconnect and rejoin the room the player was in. Other causes (the
// player's own disconnect among them) do nothing.

#include "engine/core/Behaviour.h"
#include "multiplayer/DisconnectCause.h"
#include "platform/rooms/RoomClientListener.h"

namespace multiplayer {

class Reconnection : public engine::Behaviour, public platform::rooms::RoomClientListener {
 public:
  static bool IsRecoverable(DisconnectCause cause);

  void OnEnable() override;
  void OnDisable() override;
  void OnDisconnected(DisconnectCause cause) override;
};

}  // namespace multiplayer
