#pragma once
// What the client knows of the room it is in: its name and options, its properties,
// its master and its players (inactive ones included, in actor order).

#include <string>
#include <vector>

#include "platform/rooms/RoomMessages.h"
#include "platform/rooms/RoomValue.h"

namespace platform::rooms {

struct RoomPlayer {
  int actorNumber = 0;
  std::string nickName;
  int playerNumber = -1;  // the room's player number, -1 while none
  bool isInactive = false;
  bool isLocal = false;
  RoomTable customProperties;
};

struct RoomInfo {
  std::string name;
  RoomOptions options;
  RoomTable customProperties;
  int masterActor = 0;
  std::vector<RoomPlayer> players;

  // Players taking part now (inactive ones not counted).
  int PlayerCount() const;
  // The player with the actor number, or null.
  const RoomPlayer* Player(int actor) const;
  RoomPlayer* Player(int actor);
  // The highest player number of any player (inactive ones included), -1 with none.
  int HighestPlayerNumber() const;
};

}  // namespace platform::rooms
