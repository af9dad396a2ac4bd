#pragma once
// Why the room service's connection ended, as the service reports it.

namespace multiplayer {

enum class DisconnectCause : int {
  None = 0,
  ExceptionOnConnect = 1,
  Exception = 2,
  ServerTimeout = 3,
  ClientTimeout = 4,
  DisconnectByServerLogic = 5,
  DisconnectByServerReasonUnknown = 6,
  DisconnectByClientLogic = 7,  // the player's own disconnect request
  ApplicationQuit = 8,
};

}  // namespace multiplayer
