#pragma once
// RoomSceneSync: the room's scene synchronisation. The master's level load writes
// the map into the room property "curScn"; the others' level check (run by the room
// network when they enter a room, when the room's properties change and when the
// automatic scene sync goes on inside a room) raises StartLoadLevelEvent with that
// map, and the lobby answers with NetworkManager::LoadScene. Only a map scene of the
// game's catalogue is followed; anything else in "curScn" is ignored with a log.

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "multiplayer/RoomRemoteScene.h"

namespace multiplayer {

class RoomSceneSync {
 public:
  RoomSceneSync() = delete;

  using Handler = engine::Action<std::string>;
  static void SubscribeStartLoadLevel(const Handler& handler);
  static void UnsubscribeStartLoadLevel(const Handler& handler);
  static int StartLoadLevelSubscribers();

  // Raises StartLoadLevelEvent with the scene when it has subscribers.
  static void StartLoadLevel(const std::string& sceneID);
  // Stores the level in the room (master), pauses the incoming messages until the
  // scene has loaded and starts loading it from the build; null while quitting or
  // when the build has no such scene.
  static std::shared_ptr<engine::AsyncOperation> LoadBuildLevel(const std::string& levelName);
  // The same for a scene of the remote content catalogue; null while quitting.
  static std::shared_ptr<RoomRemoteScene> LoadRemoteLevel(const std::string& levelName);

  // The other players' check of "curScn"; installed into the room network by the
  // network manager.
  static void LevelCheck();
  // A map scene of the catalogue: a map asset with that scene name.
  static bool IsRoomMap(const std::string& sceneName);
};

}  // namespace multiplayer
