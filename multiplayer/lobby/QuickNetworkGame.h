#pragma once
// QuickNetworkGame: the quick-game lobby. Quick games are played in the regions "eu"
// and "us": a player connected elsewhere first moves to the first of them the
// service offers. The lobby then joins the fullest open room or creates one. The
// room's master waits: a game of 2 or 3 players starts startGameDelay seconds of
// real time after the wait began, a full room of 4 at once; the master closes the
// room, picks a random map and loads it for the whole room, and the others follow
// through the room's scene sync. A player who becomes master waits afresh.
//
// It hears the room service while enabled; disabling it stops its wait.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/rooms/RoomClientListener.h"

namespace economy {
class ResourceProvider;
}

namespace multiplayer {

class ElapsedTimer;
class NetworkManager;

class QuickNetworkGame : public engine::Behaviour, public platform::rooms::RoomClientListener {
 public:
  bool forceRegion = false;
  float startGameDelay = 30.0f;
  int maxPlayers = 4;
  engine::Ref<ElapsedTimer> elapsedTimer;
  float _startMatchTime = 0.0f;
  engine::RoutineHandle _waitLoop;  // the wait loop or the region switch
  engine::Ref<NetworkManager> _networkManager;
  engine::Ref<economy::ResourceProvider> _resourceProvider;  // the maps a game may start on

  // Joins a random open room or creates one (connecting, or moving to "eu" or "us", first).
  void JoinRandomOrCreateRoom();
  // Starts the master's wait unless one runs.
  void StartWaitLoop();
  // Master: closes the room and loads a random map for it.
  void StartGame();
  // More than 1 player once the wait is over, or more than 3 at once.
  bool CheckGameReady() const;
  // The room's scene sync tells a player who is not the master to load the map.
  void LoadScene(const std::string& sceneName);
  // The lobby's leave button.
  void OnCloseAndLeaveRoom();

  // True while the wait loop or the region switch runs.
  bool IsWaiting() const { return _waitLoop.IsRunning(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnConnectedToMaster() override;
  void OnJoinedRoom() override;
  void OnMasterClientSwitched(const platform::rooms::RoomPlayer* newMaster) override;

 private:
  static constexpr const char* kFallbackRegion = "eu";

  engine::Routine WaitLoop();
  engine::Routine RegionSwitch(std::string fallback);
  void SubscribeSceneSync();
  void UnsubscribeSceneSync();
};

}  // namespace multiplayer
