/*
 * Registers with the room network on enable and unregisters on disable; a disconnect reported in
 * between is logged, then filtered by cause before a rejoin is attempted.
 */
#include "multiplayer/Reconnection.h"

#include "multiplayer/NetworkManager.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

// A cause not listed here, including one added to the enum later, falls to the default and gets no
// rejoin.
bool Reconnection::IsRecoverable(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::Exception:
    case DisconnectCause::ServerTimeout:
    case DisconnectCause::ClientTimeout:
    case DisconnectCause::DisconnectByServerLogic:
    case DisconnectCause::DisconnectByServerReasonUnknown: return true;
    default: return false;
  }
}

void Reconnection::OnEnable() { platform::RoomNetwork::AddCallbackTarget(this); }
void Reconnection::OnDisable() { platform::RoomNetwork::RemoveCallbackTarget(this); }

void Reconnection::OnDisconnected(DisconnectCause cause) {
  NetworkManager::DebugLog(std::string("Reconnection: disconnected (") + platform::rooms::DisconnectCauseName(cause) +
                           ")");
  if (IsRecoverable(cause)) platform::RoomNetwork::ReconnectAndRejoin();
}

}  // namespace multiplayer
