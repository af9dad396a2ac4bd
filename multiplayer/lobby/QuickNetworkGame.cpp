/*
 * Moves a player from connecting to a running quick game in steps driven by the room callbacks.
 * JoinRandomOrCreateRoom takes one step per call, and OnConnectedToMaster calls it again until the
 * connection is in a suitable region. After joining, the master runs WaitLoop while the others
 * subscribe to the scene sync, and a change of master moves the local player from the second role
 * to the first. The region switch and the wait share the handle _waitLoop.
 */
#include "multiplayer/lobby/QuickNetworkGame.h"

#include <algorithm>
#include <cctype>

#include "driving/maps/MapConfig.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/session/GameSession.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkGameMode.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/RoomSceneSync.h"
#include "multiplayer/lobby/ElapsedTimer.h"
#include "multiplayer/lobby/LobbyWaits.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

namespace {

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsQuickGameRegion(const std::string& region) {
  const std::string lower = Lower(region);
  return lower == "eu" || lower == "us";
}

}  // namespace

void QuickNetworkGame::Awake() {
  _networkManager = framework::GameContext::NetworkManager();
  _resourceProvider = framework::GameContext::ResourceProvider();
}

void QuickNetworkGame::OnEnable() { platform::RoomNetwork::AddCallbackTarget(this); }

// One stop covers the region switch as well as the wait, since both live in _waitLoop.
void QuickNetworkGame::OnDisable() {
  platform::RoomNetwork::RemoveCallbackTarget(this);
  StopRoutine(_waitLoop);
  _waitLoop = {};
  UnsubscribeSceneSync();
}

void QuickNetworkGame::SubscribeSceneSync() {
  RoomSceneSync::SubscribeStartLoadLevel(engine::Action<std::string>::Bind(this, &QuickNetworkGame::LoadScene));
}

void QuickNetworkGame::UnsubscribeSceneSync() {
  RoomSceneSync::UnsubscribeStartLoadLevel(engine::Action<std::string>::Bind(this, &QuickNetworkGame::LoadScene));
}

void QuickNetworkGame::JoinRandomOrCreateRoom() {
  NetworkManager* network = _networkManager.Get();
  if (!network) return;
  if (!network->IsConnected()) {
    // Nothing is joined yet; OnConnectedToMaster comes back here once the connection stands.
    network->ConnectToMasterServer();
    return;
  }
  if (IsQuickGameRegion(network->CloudRegion())) {
    platform::rooms::RoomOptions options;
    options.maxPlayers = maxPlayers;
    platform::RoomNetwork::SetAutomaticallySyncScene(true);
    network->UpdateNickname();
    platform::RoomNetwork::Client().OpJoinRandomOrCreateRoom(options);
    return;
  }
  // Replaces whatever runs in the shared handle, so a repeated request does not leave two region
  // switches at work.
  StopRoutine(_waitLoop);
  _waitLoop = StartRoutine(RegionSwitch(kFallbackRegion));
}

// Takes the first suitable region in the service's order: "asia", "us", "eu" gives "us", and a
// list without either gives the fallback. The old connection is closed before the new one is
// opened, and joining resumes from OnConnectedToMaster.
engine::Routine QuickNetworkGame::RegionSwitch(std::string fallback) {
  std::string target = std::move(fallback);
  for (const std::string& region : platform::RoomNetwork::Client().EnabledRegions()) {
    if (IsQuickGameRegion(region)) {
      target = region;
      break;
    }
  }
  engine::Routine disconnected = LobbyWaits::Disconnect(_networkManager);
  co_await std::move(disconnected);
  NetworkManager::DebugLog("Connect to region " + target);
  if (NetworkManager* network = _networkManager.Get()) network->ConnectToMasterServer(target, true);
}

void QuickNetworkGame::StartWaitLoop() {
  // A second request keeps the running wait and its deadline instead of starting the delay over.
  if (_waitLoop.IsRunning()) return;
  _waitLoop = StartRoutine(WaitLoop());
}

// The deadline is set once, when the routine starts: a wait begun at 100 with a delay of 30 ends
// after 130. Being master is tested every frame, so a player who loses that role does not start
// the game.
engine::Routine QuickNetworkGame::WaitLoop() {
  _startMatchTime = engine::Time::UnscaledTime() + startGameDelay;
  for (;;) {
    NetworkManager* network = _networkManager.Get();
    if (network && network->IsMasterClient() && CheckGameReady()) {
      StartGame();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

bool QuickNetworkGame::CheckGameReady() const {
  const NetworkManager* network = _networkManager.Get();
  if (!network) return false;
  const int players = network->PlayerCountInRoom();
  // With a deadline of 130, two players start at 131, three at 120 still wait, four at 120 start
  // at once, and a lone player keeps waiting.
  return (engine::Time::UnscaledTime() > _startMatchTime && players > 1) || players > 3;
}

void QuickNetworkGame::StartGame() {
  NetworkManager* network = _networkManager.Get();
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::ResourceProvider* catalogue = _resourceProvider.Get();
  // All that the start needs is checked before the room is closed, so a return here or for an
  // empty catalogue leaves the room's flags alone.
  if (!network || !session || !catalogue) return;
  const auto& maps = catalogue->availableMapConfigs();
  if (maps.empty()) {
    engine::Debug::LogError("QuickNetworkGame: no map to start the game on");
    return;
  }
  platform::RoomNetwork::Client().OpSetRoomFlags(false, false);
  economy::UserGameDataContainer* choices = session->UserGameDataContainer();
  choices->SetLastRandomNetworkGameStartDelay(elapsedTimer ? elapsedTimer->ElapsedTime() : 0.0f);
  // Indexing needs at least one map, which the check for an empty list ensures.
  const auto& map = maps[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(maps.size())))];
  choices->SetPlayersInRoomOnStart(network->PlayerCountInRoom());
  choices->SetMapConfig(map);
  choices->SetNetworkGameMode(NetworkGameMode::QuickGame);
  network->LoadScene(map->m_sceneName);
}

// Stores the same choices as the master's StartGame, but takes the map from the scene name
// received instead of drawing one, so that all ride on the same map.
void QuickNetworkGame::LoadScene(const std::string& sceneName) {
  UnsubscribeSceneSync();
  NetworkManager* network = _networkManager.Get();
  economy::GameSession* session = framework::GameContext::GameSession();
  auto map = _resourceProvider ? _resourceProvider->GetMapConfig(sceneName) : nullptr;
  if (!map) engine::Debug::LogError("QuickNetworkGame: the room's map " + sceneName + " is not in the catalogue");
  if (!network || !session || !map) return;
  economy::UserGameDataContainer* choices = session->UserGameDataContainer();
  choices->SetMapConfig(map);
  // The ride's report names the game it was, on every player's side.
  choices->SetLastRandomNetworkGameStartDelay(elapsedTimer ? elapsedTimer->ElapsedTime() : 0.0f);
  choices->SetNetworkGameMode(NetworkGameMode::QuickGame);
  choices->SetPlayersInRoomOnStart(network->PlayerCountInRoom());
  network->LoadScene(sceneName);
}

void QuickNetworkGame::OnCloseAndLeaveRoom() {
  if (NetworkManager* network = _networkManager.Get()) network->LeaveRoom();
}

void QuickNetworkGame::OnConnectedToMaster() { JoinRandomOrCreateRoom(); }

void QuickNetworkGame::OnJoinedRoom() {
  NetworkManager* network = _networkManager.Get();
  if (network && network->IsMasterClient()) {
    // The master does not subscribe, because it loads the scene itself from StartGame.
    StartWaitLoop();
  } else {
    SubscribeSceneSync();
  }
}

void QuickNetworkGame::OnMasterClientSwitched(const platform::rooms::RoomPlayer* newMaster) {
  // Another player's promotion changes nothing here; this player stays subscribed and follows the
  // new master.
  if (!newMaster || !newMaster->isLocal) return;
  // The follower's subscription ends before the wait begins, so that the new master's own load is
  // not handled a second time by LoadScene.
  UnsubscribeSceneSync();
  StartWaitLoop();
}

}  // namespace multiplayer
