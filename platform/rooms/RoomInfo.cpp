/*
 * Player lookups and counts for one room, each a walk over the player list.
 */
#include "platform/rooms/RoomInfo.h"

#include <algorithm>

namespace platform::rooms {

int RoomInfo::PlayerCount() const {
  return static_cast<int>(std::count_if(players.begin(), players.end(), [](const RoomPlayer& p) { return !p.isInactive; }));
}

const RoomPlayer* RoomInfo::Player(int actor) const {
  for (const RoomPlayer& p : players) {
    if (p.actorNumber == actor) return &p;
  }
  return nullptr;
}

RoomPlayer* RoomInfo::Player(int actor) {
  // Reuses the const search so that both overloads match alike; nullptr passes through.
  return const_cast<RoomPlayer*>(static_cast<const RoomInfo&>(*this).Player(actor));
}

int RoomInfo::HighestPlayerNumber() const {
  // Also the answer when no player has a number.
  int highest = -1;
  for (const RoomPlayer& p : players) highest = std::max(highest, p.playerNumber);
  return highest;
}

}  // namespace platform::rooms
