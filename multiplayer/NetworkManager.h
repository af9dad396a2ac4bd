#pragma once
// NetworkManager: the game's one door to the room service, a component of the
// persistent systems object reached through GameContext::NetworkManager(). It
// connects (to the best region or to a named one), tells whether the session is
// ready for matchmaking, answers room queries, reads and writes room properties,
// starts the synchronised loading of a map scene for the whole room, spawns the
// networked cars of a race through room events and receives them, and turns the
// service's callbacks into three game events: MasterLeftGame, AllPlayersLeftGame and
// Disconnect. It carries isMultiplayer, the flag that tells the menus and the ride
// whether the current ride is a multiplayer one.
//
// The room protocol of a race (every event goes reliably to the others and into the
// room's cache):
//   1 spawn player car: position, rotation, object id, car id, clearance, paint,
//     attenuation and wheel paint colours (packed), skin id
//   2 spawn bot (master): position, rotation, object id, bot template index as text
//   3 place players (master): start distance along the road path, road flipped
// plus the remote call "RPC_PlayerResetMode" and the cars' state streams (MPShare).
//
// What comes from the others is checked before it touches the scene: replicas only
// of catalogue cars and of traffic templates in range, each object id once; a
// placement only from the master, finite, wrapped into the road's length and newer
// than the last one applied. It receives the service's callbacks while enabled; all
// of them, and its events, come on the main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/events/SafeEvent.h"
#include "multiplayer/DisconnectCause.h"
#include "multiplayer/NetworkConstant.h"
#include "platform/rooms/RoomClientListener.h"
#include "platform/rooms/RoomValue.h"

namespace engine {
class GameObject;
}
namespace driving {
class Bot;
}

namespace multiplayer {

class MPSceneLoadOperation;

class NetworkManager : public engine::Behaviour, public platform::rooms::RoomClientListener {
 public:
  using PropertyValue = std::variant<bool, int, float, std::string>;
  using PropertyTable = std::map<std::string, PropertyValue>;

  // The folder of the replica templates: "Replicas/<car id>" and "Replicas/<bot index>".
  static constexpr const char* kReplicaFolder = "Replicas/";
  // The analytics event of the network statistics.
  static constexpr const char* kNetworkStatisticsEvent = "RoomService";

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
  // To the best region (measured again), with automatic scene sync on.
  void ConnectToMasterServer();
  // To a fixed region, which stays the region of every later connection.
  void ConnectToMasterServer(const std::string& region, bool automaticallySyncScene);
  void ConnectToNameServer();
  void DisconnectFromServer();
  // The service nickname follows the session's user name.
  void UpdateNickname();
  // The region connected to; empty while not connected.
  std::string CloudRegion() const;
  // The last measured round trip to the service, in milliseconds.
  int GetPing() const;

  // ---- rooms ----

  bool IsMasterClient() const;
  // Players in the current room; -1 outside a room.
  int PlayerCountInRoom() const;
  int GetPlayerCountOnMasterServer() const;
  // Rooms in use in the whole application (asked of the service now and then).
  int GetRoomCountOnMasterServer() const;
  // Leaves the current room (when in one) as an inactive player.
  void LeaveRoom();
  // Loads a map scene for the whole room through the loading screen.
  void LoadScene(const std::string& sceneName);

  // The local player's player number; -1 outside a room.
  int LocalPlayerNumber() const;
  // How many slots arrays indexed by player number need: every number in the room
  // (inactive players included) fits, and at least one.
  int PlayerNumberSlots() const;
  // The player number of an actor of the current room; -1 when it has none.
  int PlayerNumberOf(int actorNumber) const;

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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Asks the service for its statistics now and then while connected.
  void Update() override;

  // ---- the service's callbacks ----
  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnRegionListReceived(const std::vector<std::string>& regions) override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnJoinRandomFailed(platform::rooms::RoomErrorCode code, const std::string& message) override;
  void OnPlayerEnteredRoom(const platform::rooms::RoomPlayer& player) override;
  void OnPlayerLeftRoom(const platform::rooms::RoomPlayer& player) override;
  void OnPlayerPropertiesUpdate(const platform::rooms::RoomPlayer& player,
                                const platform::rooms::RoomTable& changed) override;
  void OnMasterClientSwitched(const platform::rooms::RoomPlayer* newMaster) override;
  void OnEvent(const platform::rooms::EventMsg& event) override;
  void OnStatsUpdate(const platform::rooms::StatsMsg& stats) override;

 private:
  static void LogUnavailable(const char* operation);
  void RaiseEvent(RoomEventCode code, const platform::rooms::RoomArray& payload);
  void ReceiveSpawnPlayer(const platform::rooms::EventMsg& event);
  void ReceiveSpawnBot(const platform::rooms::EventMsg& event);
  void ReceivePlacement(const platform::rooms::EventMsg& event);
  // Instantiates a replica template with a received object id; null (logged) when the
  // id is already in use or the template is missing.
  engine::GameObject* MakeReplica(const std::string& key, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, int viewId);
  // Runs the room's level load; the one place that hands it to the loading screen.
  void RunLevelLoad(std::shared_ptr<MPSceneLoadOperation> operation);

  bool _isConnectedToMaster = false;
  std::uint32_t _lastPlacementSequence = 0;
  float _lastStatsRequest = -1000.0f;
};

}  // namespace multiplayer
