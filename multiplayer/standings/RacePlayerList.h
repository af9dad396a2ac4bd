#pragma once
// RacePlayerList: the standings of a room ride on the race screen. The local
// player's row is on top, highlighted green and without a distance; below it the
// other players, nearest first, each with its distance to the local player the short
// way round the looping road. The distances come from the race's per-player table
// Traffic::trafficDistPos (path distance + 200, indexed by player number). It
// refreshes every refreshTimeDelay seconds of real time (also while paused) and
// drops a player's row as soon as the player leaves. In a single-player ride it
// does nothing.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/rooms/RoomClientListener.h"

namespace engine {
class RectTransform;
}
namespace driving {
class Traffic;
}

namespace multiplayer {

class NetworkManager;
class PlayerListNode;

class RacePlayerList : public engine::Behaviour, public platform::rooms::RoomClientListener {
 public:
  bool enabledPlayerList = false;
  float refreshTimeDelay = 0.5f;
  std::string playerNode = "PlayerListNode";  // the row template
  int _currentPlayerIndex = 0;
  engine::Ref<driving::Traffic> _traffic;
  engine::Ref<NetworkManager> _networkManager;
  std::map<int, engine::Ref<PlayerListNode>> _playerNodes;  // by actor number
  std::vector<engine::Ref<PlayerListNode>> _playerPlace;
  float _refreshTime = 0.0f;
  float _maxDistance = 0.0f;

  PlayerListNode* AddPlayerToRaceList(const platform::rooms::RoomPlayer& player);
  void UpdateDistanceBetweenPlayers();
  void SortNodesByDistance();
  static float DistanceBetweenDistanceMin(float start, float end, float pathLength);

  // Builds the standings panel (hidden rows until a room ride starts) under the HUD.
  static RacePlayerList* Build(engine::RectTransform* hud);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnPlayerLeftRoom(const platform::rooms::RoomPlayer& player) override;

 private:
  bool IsMultiplayer() const;
};

}  // namespace multiplayer
