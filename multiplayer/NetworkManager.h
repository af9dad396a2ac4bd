#pragma once
// NetworkManager: the game's one door to the room-based multiplayer service, a
// component of the persistent systems object reached through
// GameContext::NetworkManager(). It carries isMultiplayer, the flag that tells the
// menus and the ride whether the current ride is a multiplayer one, answers room
// queries and raises the room events the ride listens to.
//
// This build has no room service client yet, so the manager stays in its offline
// state: never connected and never in a room. Room queries answer as outside a room
// (PlayerCountInRoom -1, room properties their defaults), nothing is sent, and the
// operations that need the service log that it is not available. All its callbacks
// and events come on the main thread.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "framework/events/SafeEvent.h"
#include "multiplayer/DisconnectCause.h"

namespace driving {
class Bot;
}

namespace multiplayer {

class NetworkManager : public engine::Behaviour {
 public:
  using PropertyValue = std::variant<bool, int, float, std::string>;
  using PropertyTable = std::map<std::string, PropertyValue>;

  // Raised on every change of the room's master.
  framework::SafeEvent<> MasterLeftGame;
  // Raised when a player leaves and the local master is then alone in the room.
  framework::SafeEvent<> AllPlayersLeftGame;
  // Raised on every disconnect, with the service's cause.
  framework::SafeEvent<DisconnectCause> Disconnect;
  // True during a multiplayer ride: set from the menu's multiplayer switch, cleared by
  // the ride when a multiplayer ride ends.
  bool isMultiplayer = false;
  std::string regionCode = "eu";  // the debug connect's region

  // ---- connection ----

  bool IsConnected() const;
  // Connected, ready for matchmaking and on the master server.
  bool IsConnectedAndReady() const;
  // To the best region, with automatic scene sync on.
  void ConnectToMasterServer();
  // To a fixed region, which stays the region of every later connection.
  void ConnectToMasterServer(const std::string& region, bool automaticallySyncScene);
  void ConnectToNameServer();
  void DisconnectFromServer();
  // The service nickname follows the session's user name.
  void UpdateNickname();

  // ---- rooms ----

  bool IsMasterClient() const;
  // Players in the current room; -1 outside a room.
  int PlayerCountInRoom() const;
  int GetPlayerCountOnMasterServer() const;
  // Leaves the current room (when in one) as an inactive player.
  void LeaveRoom();
  // Loads a map scene for the whole room through the loading screen.
  void LoadScene(const std::string& sceneName);

  // The current room's property as a bool; the default outside a room, for a missing
  // key or a value that is no bool.
  static bool GetRoomProperty(const std::string& key, bool defaultValue);
  static void SetRoomProperty(const std::string& key, const PropertyValue& value);
  static void UpdatePlayerCustomProperties(const PropertyTable& properties);

  // ---- a race of the room ----

  // The local player's networked car from "PlayerCars/" + car id, announced to the room
  // with its look.
  void SpawnPlayer(const std::string& carName, float clearance, const engine::Color& carPaintColor,
                   const engine::Color& attenuationColor, const engine::Color& wheelsPaintColor,
                   const std::string& skinName);
  // The master's networked traffic: templates 0 to botTemplates for every room player.
  std::vector<driving::Bot*> SpawnBots(int botTemplates);
  // Tells the room's players where the ride starts.
  void PlacePlayersAtIndex(float startDist, bool isFlipped);

  // ---- diagnostics ----

  // Logs "[MP] :: " (in green) + message.
  static void DebugLog(const std::string& message);
  void PrintPlayerServer() const;
  void DebugConnectToRegion();
  void DebugDisconnect();

 private:
  static void LogUnavailable(const char* operation);

  bool _isConnectedToMaster = false;
};

}  // namespace multiplayer
