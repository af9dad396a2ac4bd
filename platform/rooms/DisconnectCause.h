#pragma once
// Why the room service's connection ended, as the service reports it. The numbers
// are sent to analytics by name and must not change.

namespace platform::rooms {

enum class DisconnectCause : int {
  None = 0,
  ExceptionOnConnect = 1,  // the server could not be reached
  Exception = 2,
  ServerTimeout = 3,
  ClientTimeout = 4,  // the server stopped answering
  DisconnectByServerLogic = 5,
  DisconnectByServerReasonUnknown = 6,
  DisconnectByClientLogic = 7,  // the player's own disconnect request
  ApplicationQuit = 8,
  InvalidAuthentication = 9,  // the server refused the application id or the game version
  InvalidRegion = 10,
};

// The cause's name ("ClientTimeout").
const char* DisconnectCauseName(DisconnectCause cause);

}  // namespace platform::rooms
