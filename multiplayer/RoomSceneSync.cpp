/*
 * Keeps a room's players on the same map through one room property. A level load first runs
 * BeforeLevelLoad, where a syncing master publishes the scene name and the client pauses for the
 * load. On the other clients LevelCheck reads that property, validates it and raises the start
 * event; it loads nothing itself, so a subscriber must begin the load. The subscriber list lives
 * in the run state shared by these static methods.
 */
#include "multiplayer/RoomSceneSync.h"

#include "driving/maps/MapConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "framework/events/SafeEvent.h"
#include "multiplayer/NetworkConstant.h"
#include "multiplayer/NetworkManager.h"
#include "platform/network/RoomNetwork.h"
#include "platform/rooms/RoomProtocol.h"

namespace multiplayer {

namespace {

struct State {
  framework::SafeEvent<std::string> startLoadLevelEvent;
};

State& S() { return engine::RunState<State>(); }

// Writes the level into the room (master only, once) and holds the messages.
void BeforeLevelLoad(const std::string& levelName) {
  auto& client = platform::RoomNetwork::Client();
  if (platform::RoomNetwork::AutomaticallySyncScene() && client.IsMasterClient()) {
    const auto& props = client.CurrentRoom()->customProperties;
    auto it = props.find(NetworkConstant::CURRENT_SCENE);
    const std::string* current = it == props.end() ? nullptr : std::get_if<std::string>(&it->second);
    // A missing property and one that holds no string both leave current null, so both are
    // written. If the room already names "A", loading "A" sends nothing, while loading "B"
    // replaces it.
    if (!current || *current != levelName) {
      client.OpSetRoomProperties({{NetworkConstant::CURRENT_SCENE, levelName}});
      // Sends the property before the pause and the scene load below begin.
      client.Flush();
    }
  }
  // Outside the condition, so a client that is not the master, or has sync off, pauses for its
  // load too.
  platform::RoomNetwork::PauseForLevelLoad(levelName);
}

}  // namespace

void RoomRemoteScene::Unload() { engine::SceneManager::UnloadSceneAsync(SceneName); }

void RoomSceneSync::SubscribeStartLoadLevel(const Handler& handler) { S().startLoadLevelEvent += handler; }
void RoomSceneSync::UnsubscribeStartLoadLevel(const Handler& handler) { S().startLoadLevelEvent -= handler; }
int RoomSceneSync::StartLoadLevelSubscribers() { return S().startLoadLevelEvent.Count(); }

void RoomSceneSync::StartLoadLevel(const std::string& sceneID) {
  if (S().startLoadLevelEvent) S().startLoadLevelEvent.Invoke(sceneID);
}

std::shared_ptr<engine::AsyncOperation> RoomSceneSync::LoadBuildLevel(const std::string& levelName) {
  if (platform::RoomNetwork::IsQuitting()) return nullptr;
  // Checked before BeforeLevelLoad, so an unknown name is neither published to the room nor pauses
  // this client.
  if (engine::SceneManager::BuildIndexOf(levelName) < 0 && !engine::SceneManager::IsRegistered(levelName)) {
    engine::Debug::LogError("RoomSceneSync: the build has no scene " + levelName);
    return nullptr;
  }
  BeforeLevelLoad(levelName);
  auto operation = engine::SceneManager::LoadSceneAsync(levelName, engine::LoadSceneMode::Single);
  // The room network gets the same operation the caller receives, so both follow one load.
  platform::RoomNetwork::SetLevelLoadingOperation(operation);
  return operation;
}

std::shared_ptr<RoomRemoteScene> RoomSceneSync::LoadRemoteLevel(const std::string& levelName) {
  if (platform::RoomNetwork::IsQuitting()) return nullptr;
  BeforeLevelLoad(levelName);
  NetworkManager::DebugLog("Start load " + levelName);
  // This build ships every map as a built-in scene and has no remote scenes: the
  // catalogue's load of any other address ends failed at once.
  auto handle = std::make_shared<engine::AsyncOperation>();
  auto scene = std::make_shared<RoomRemoteScene>(levelName, handle);
  // Marked before the handle finishes, so whoever sees the load done also sees that it failed. The
  // caller gets a non-null scene and must ask Failed().
  scene->MarkFailed();
  handle->Finish();
  engine::Debug::LogError("Failed to load scene at address: " + levelName);
  return scene;
}

bool RoomSceneSync::IsRoomMap(const std::string& sceneName) {
  // Only names that can be scene names reach the asset lookup.
  if (!platform::rooms::IsValidRoomName(sceneName)) return false;
  if (!engine::Resources::Exists("Maps/" + sceneName)) return false;
  auto map = driving::MapConfig::Load(sceneName);
  // The asset's own scene name must match too; an asset merely filed under that name is not
  // enough.
  return map && map->m_sceneName == sceneName;
}

void RoomSceneSync::LevelCheck() {
  auto& client = platform::RoomNetwork::Client();
  if (!platform::RoomNetwork::AutomaticallySyncScene() || !client.InRoom() || client.IsMasterClient()) return;
  const auto& props = client.CurrentRoom()->customProperties;
  auto it = props.find(NetworkConstant::CURRENT_SCENE);
  if (it == props.end()) return;
  const std::string* scene = std::get_if<std::string>(&it->second);
  if (!scene) {
    // A built-in scene index: the game never writes one, and none is followed.
    NetworkManager::DebugLog("The room's scene is not a scene name; ignored");
    return;
  }
  // The check can run again on any property change; without this comparison, a client already on
  // the map would be told to load it again.
  if (*scene == engine::SceneManager::GetActiveScene().Name()) return;
  if (!IsRoomMap(*scene)) {
    engine::Debug::LogWarning("RoomSceneSync: the room names a scene that is no map of the game; ignored");
    return;
  }
  StartLoadLevel(*scene);
}

}  // namespace multiplayer
