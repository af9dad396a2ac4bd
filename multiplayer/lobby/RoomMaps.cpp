/*
 * Gives the maps a room can be played on, either all that load from the map resources or a single
 * one by scene name.
 */
#include "multiplayer/lobby/RoomMaps.h"

#include "driving/maps/MapConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "multiplayer/RoomSceneSync.h"

namespace multiplayer {

std::vector<std::shared_ptr<driving::MapConfig>> RoomMaps::Available() {
  std::vector<std::shared_ptr<driving::MapConfig>> maps;
  for (const std::string& asset : engine::Resources::List("Maps")) {
    // Keeps the part after the last slash: "Maps/City" gives "City". Without a slash, npos + 1
    // wraps to 0 and the whole name is used. Maps that fail to load are left out.
    if (auto map = driving::MapConfig::Load(asset.substr(asset.rfind('/') + 1))) maps.push_back(std::move(map));
  }
  return maps;
}

std::shared_ptr<driving::MapConfig> RoomMaps::Find(const std::string& sceneName) {
  if (!RoomSceneSync::IsRoomMap(sceneName)) {
    engine::Debug::LogError("RoomMaps: the game has no map " + sceneName);
    return nullptr;
  }
  return driving::MapConfig::Load(sceneName);
}

}  // namespace multiplayer
