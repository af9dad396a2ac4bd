#pragma once
// RoomRideWatch: what a run learns of its room ride, for the run's summary: how the
// game came together (quick game or private room, the room's name, the players at
// the start, whether this player was the master), the room's rules as the car read
// them, the networked cars (the bots this player spawned, the replicas of the others'
// cars and bots), why the ride ended (its time, the master leaving, the master left
// alone, a lost connection), whether a lost connection came back to the room, and
// the standings: each player's place on the road, as last seen while the whole room
// that started the ride was in it.
//
// It follows the ride at the end of every frame once the ride's car runs in a room.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "multiplayer/DisconnectCause.h"

namespace multiplayer {
class NetworkManager;
}

namespace app {

struct RoomStanding {
  std::string name;
  int number = -1;        // the player number
  float distance = 0.0f;  // metres along the road
  bool local = false;
};

struct RoomSummary {
  std::string mode;  // "QuickGame" or "PrivateGame"
  std::string room;
  bool master = false;
  int players = 0;  // in the room when the ride started
  std::string end = "time";  // "time", "MasterLeftGame", "AllPlayersLeftGame" or "Disconnect"
  bool rejoined = false;
  bool collide = false, noCrash = false;
  int bots = 0;            // traffic this player spawned for the room
  int botReplicas = 0;     // the master's traffic, seen here
  int playerReplicas = 0;  // the other players' cars, seen here
  int nameTags = 0;        // shown over those cars
  std::vector<RoomStanding> standings;  // by player number
  float road = 0.0f;  // the road's length, metres (standings distances wrap round it)

  nlohmann::ordered_json ToJson() const;
};

class RoomRideWatch {
 public:
  RoomRideWatch();
  ~RoomRideWatch();
  RoomRideWatch(const RoomRideWatch&) = delete;
  RoomRideWatch& operator=(const RoomRideWatch&) = delete;

  // A room ride has started.
  bool Started() const { return started_; }
  // The ride ended by a room event (not by its time).
  bool EndedByRoom() const { return summary_.end != "time"; }
  const RoomSummary& Summary() const { return summary_; }

 private:
  void Follow();
  void Begin();
  void Snapshot();
  void Ended(const char* why);
  void OnMasterLeft() { Ended("MasterLeftGame"); }
  void OnAllLeft() { Ended("AllPlayersLeftGame"); }
  void OnDisconnect(multiplayer::DisconnectCause) { Ended("Disconnect"); }

  RoomSummary summary_;
  engine::Ref<multiplayer::NetworkManager> network_;
  bool started_ = false;
  int hook_ = 0;
};

}  // namespace app
