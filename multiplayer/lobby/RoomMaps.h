#pragma once
// RoomMaps: the maps a room can ride, as the lobbies need them: the maps offered to
// the player, in order, and a map by its scene name.

#include <memory>
#include <string>
#include <vector>

namespace driving {
class MapConfig;
}

namespace multiplayer {

class RoomMaps {
 public:
  RoomMaps() = delete;

  static std::vector<std::shared_ptr<driving::MapConfig>> Available();
  // The map of that scene; null (logged) when the game has none.
  static std::shared_ptr<driving::MapConfig> Find(const std::string& sceneName);
};

}  // namespace multiplayer
