#include "multiplayer/NetworkManager.h"

#include "engine/core/Debug.h"

namespace multiplayer {
namespace {

constexpr const char* kTag = "<color=#00FF00>[MP] ::</color> ";

}  // namespace

void NetworkManager::LogUnavailable(const char* operation) {
  engine::Debug::LogWarning(engine::Str(kTag, operation, ": the room service is not available"));
}

bool NetworkManager::IsConnected() const { return false; }
bool NetworkManager::IsConnectedAndReady() const { return IsConnected() && _isConnectedToMaster; }

void NetworkManager::ConnectToMasterServer() { LogUnavailable("ConnectToMasterServer"); }
void NetworkManager::ConnectToMasterServer(const std::string&, bool) { LogUnavailable("ConnectToMasterServer"); }
void NetworkManager::ConnectToNameServer() { LogUnavailable("ConnectToNameServer"); }
// Not connected: nothing to end.
void NetworkManager::DisconnectFromServer() {}
void NetworkManager::UpdateNickname() {}

bool NetworkManager::IsMasterClient() const { return false; }
int NetworkManager::PlayerCountInRoom() const { return -1; }
int NetworkManager::GetPlayerCountOnMasterServer() const { return 0; }
// Not in a room: nothing to leave.
void NetworkManager::LeaveRoom() {}
void NetworkManager::LoadScene(const std::string&) { LogUnavailable("LoadScene"); }

bool NetworkManager::GetRoomProperty(const std::string&, bool defaultValue) { return defaultValue; }
// Outside a room there is nothing to carry the properties.
void NetworkManager::SetRoomProperty(const std::string&, const PropertyValue&) {}
void NetworkManager::UpdatePlayerCustomProperties(const PropertyTable&) {}

void NetworkManager::SpawnPlayer(const std::string&, float, const engine::Color&, const engine::Color&,
                                 const engine::Color&, const std::string&) {
  // Outside a room no network object id can be allocated, so nothing is created or sent.
  engine::Debug::LogError("Failed to allocate a ViewId.");
}

std::vector<driving::Bot*> NetworkManager::SpawnBots(int) { return {}; }

void NetworkManager::PlacePlayersAtIndex(float, bool) { DebugLog("PlacePlayersAtIndex: not in a room"); }

void NetworkManager::DebugLog(const std::string& message) {
  engine::Debug::Log(kTag + message);
}

void NetworkManager::PrintPlayerServer() const {
  DebugLog("Server: none; in lobby: no; client state: Disconnected");
}

void NetworkManager::DebugConnectToRegion() { ConnectToMasterServer(regionCode, true); }
void NetworkManager::DebugDisconnect() { DisconnectFromServer(); }

}  // namespace multiplayer
