/*
 * Runs creating and joining as coroutines that show the loader, send an operation to the room
 * client and then wait for a result that arrives elsewhere. The outcome is read from whether the
 * client is in a room, while a refused create reaches its coroutine through _nameTaken. Once in a
 * room, each side marks itself ready, and the room callbacks recompute the master's start button.
 * A game is entered through StartGame on the master or through LoadScene on a player who joined,
 * and both store the choices for the ride before loading the scene.
 */
#include "multiplayer/lobby/PrivateNetworkGame.h"

#include "driving/maps/MapConfig.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/session/GameSession.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkConstant.h"
#include "multiplayer/NetworkGameMode.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/RoomSceneSync.h"
#include "multiplayer/lobby/LobbyWaits.h"
#include "multiplayer/lobby/PrivateRoomCode.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

using platform::RoomNetwork;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Text of blanks alone gives an empty string, since find_first_not_of then finds nothing; " 02123
// " gives "02123".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool InRoom() { return RoomNetwork::Client().InRoom(); }

}  // namespace

PrivateNetworkGame::PrivateNetworkGame() : regions(PrivateRoomCode::Regions()) {}

void PrivateNetworkGame::Awake() { _networkManager = framework::GameContext::NetworkManager(); }

// The start button stays hidden until a room callback finds this player to be master of a room
// that is ready.
void PrivateNetworkGame::OnEnable() {
  RoomNetwork::AddCallbackTarget(this);
  SetStartButtonShown(false);
}

// Undoes both registrations, each of which holds this object, so that a disabled panel neither
// hears the room nor loads its map.
void PrivateNetworkGame::OnDisable() {
  RoomNetwork::RemoveCallbackTarget(this);
  UnsubscribeSceneSync();
}

void PrivateNetworkGame::SubscribeSceneSync() {
  RoomSceneSync::SubscribeStartLoadLevel(engine::Action<std::string>::Bind(this, &PrivateNetworkGame::LoadScene));
}

// Binds the same object and method as SubscribeSceneSync; the two must stay alike for the removal
// to name the handler that was added.
void PrivateNetworkGame::UnsubscribeSceneSync() {
  RoomSceneSync::UnsubscribeStartLoadLevel(engine::Action<std::string>::Bind(this, &PrivateNetworkGame::LoadScene));
}

void PrivateNetworkGame::SetRulesShown(bool shown) {
  if (friendlyFireToggle) friendlyFireToggle->gameObject()->SetActive(shown);
  if (noCrashGameToggle) noCrashGameToggle->gameObject()->SetActive(shown);
}

void PrivateNetworkGame::SetStartButtonShown(bool shown) {
  if (startGameButton) startGameButton->gameObject()->SetActive(shown);
}

// ---- creating ----

void PrivateNetworkGame::CreateRoom() {
  SetStartButtonShown(false);
  // Takes back a "ready" left from an earlier room, so that it does not count in the new one
  // before the views are up.
  SetInitialPlayerProperties();
  // A second press replaces the running create, so two create routines of this panel do not
  // compete for _createdCode and _nameTaken.
  StopRoutine(_createRoomroutine);
  _createRoomroutine = StartRoutine(CreateRoutine());
}

// Sends one attempt and returns without waiting for its outcome. The code goes into the text field
// before the service has accepted it, and a retry overwrites it with the next code.
bool PrivateNetworkGame::SendCreate() {
  NetworkManager* network = _networkManager.Get();
  // The code names the room's region, and a joiner moves there: a region outside the
  // list would send every joiner somewhere else.
  const int region = network ? PrivateRoomCode::RegionIndex(network->CloudRegion()) : -1;
  if (region < 0) {
    engine::Debug::LogError("PrivateNetworkGame: the region " + (network ? network->CloudRegion() : std::string()) +
                            " has no room codes; no room is created");
    return false;
  }
  _createdCode = PrivateRoomCode::Make(region);
  if (_createdCode.empty()) return false;
  if (enterCodeText) enterCodeText->SetText(_createdCode);
  platform::rooms::RoomOptions options;
  options.isVisible = false;
  options.maxPlayers = kMaxPlayers;
  // Cleared before sending, so that the refusal of the previous code is not taken for a refusal of
  // this one.
  _nameTaken = false;
  return RoomNetwork::Client().OpCreateRoom(_createdCode, options);
}

// Every path ends at the same test, whether the client is in a room. A lost connection, a region
// without codes, a timeout or a third taken name thus all lead to the retry view.
engine::Routine PrivateNetworkGame::CreateRoutine() {
  SetShown(createRetry, false);
  SetShown(joinRoomView, false);
  SetShown(roomView, false);
  SetShown(loader, true);
  SetRulesShown(false);
  RoomNetwork::SetAutomaticallySyncScene(true);
  engine::Ref<NetworkManager> network = _networkManager;
  if (network && network->IsConnectedAndReady()) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    bool sent = SendCreate();
    // Runs again only after a taken name on a live connection. With kCreateAttempts at 3, attempts
    // 1 and 2 may each send another code and attempt 3 ends the loop, so at most three creates are
    // sent.
    for (int attempt = 1; sent; ++attempt) {
      engine::Routine created = LobbyWaits::Until(
          [this, network] { return InRoom() || _nameTaken || !network || !network->IsConnected(); },
          LobbyWaits::kOperationSeconds);
      co_await std::move(created);
      if (!_nameTaken || attempt >= kCreateAttempts || !network || !network->IsConnectedAndReady()) break;
      sent = SendCreate();
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
  }
  SetShown(loader, false);
  if (InRoom()) {
    SetShown(roomView, true);
    SetRulesShown(true);
    UpdatePlayerReadyStatus();
  } else {
    SetShown(createRetry, true);
  }
}

// ---- joining ----

void PrivateNetworkGame::ShowJoinRoomView() {
  SetShown(roomView, false);
  SetShown(createRetry, false);
  SetShown(joinRoomView, true);
}

// The code is trimmed before it is measured: "0212" has 4 characters and is dropped without an
// error or a change of view, leaving a join already running alone.
void PrivateNetworkGame::JoinToRoom(const std::string& typed) {
  SetStartButtonShown(false);
  SetInitialPlayerProperties();
  const std::string code = Trimmed(typed);
  if (code.size() < PrivateRoomCode::kMinimumLength) return;
  StopRoutine(_joinToRoomroutine);
  _joinToRoomroutine = StartRoutine(JoinRoutine(code));
}

// Takes the code by value, because the coroutine outlives the caller's local string. Its steps
// depend on their order: read the region, bring the connection there, leave any old room, then
// join by name.
engine::Routine PrivateNetworkGame::JoinRoutine(std::string code) {
  SetShown(loader, true);
  SetShown(joinRoomView, false);
  SetShown(roomView, false);
  SetRulesShown(false);
  int index = -1;
  // Rejected before the connection is touched, so a mistyped code such as "99123" costs the player
  // neither the connection nor the current room.
  if (!PrivateRoomCode::ReadRegionIndex(code, index)) {
    SetShown(loader, false);
    SetShown(joinRoomView, true);
    StartErrorBlink();
    co_return;
  }
  // The index was checked against PrivateRoomCode::Regions(), so this member must keep the same
  // entries in the same order. The reference is used again after waits, so the list must not
  // change while the routine runs.
  const std::string& region = regions[static_cast<std::size_t>(index)];
  engine::Ref<NetworkManager> network = _networkManager;
  // Called afresh after each wait, since the connection may have changed meanwhile.
  auto ready = [network] { return network && network->IsConnectedAndReady(); };
  // A connection in the wrong region is dropped first; the next step then sees no ready connection
  // and opens one in the code's region. A player who was offline from the start enters at that
  // same step.
  if (ready() && network->CloudRegion() != region) {
    engine::Routine disconnected = LobbyWaits::Disconnect(network);
    co_await std::move(disconnected);
  }
  if (!ready()) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (network) network->ConnectToMasterServer(region, true);
    engine::Routine connected = LobbyWaits::Until(ready, LobbyWaits::kOperationSeconds);
    co_await std::move(connected);
  }
  if (InRoom()) {
    if (network) network->LeaveRoom();
    // The old room has to be gone before the join, or the InRoom tests below would take it for the
    // new one.
    engine::WaitWhile leaving([] { return InRoom(); });
    co_await leaving;
  }
  if (ready()) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    RoomNetwork::Client().OpJoinRoom(code);
    engine::Routine joined = LobbyWaits::Until([] { return InRoom(); }, LobbyWaits::kOperationSeconds);
    co_await std::move(joined);
    co_await engine::WaitForSecondsRealtime(1.0f);
  }
  SetShown(loader, false);
  // The rule toggles stay hidden for a joiner, as they were set at the start of the routine; only
  // the creating side shows them.
  if (InRoom()) {
    SetShown(roomView, true);
    UpdatePlayerReadyStatus();
    if (enterCodeText) enterCodeText->SetText(RoomNetwork::Client().CurrentRoom()->name);
    // From here the room's start reaches LoadScene. The creator does not subscribe, since it loads
    // the map through StartGame.
    SubscribeSceneSync();
  } else {
    SetShown(joinRoomView, true);
    StartErrorBlink();
  }
}

// ErrorBlink flips whatever state it finds, so a blink cut off while the text was visible must be
// reset to hidden, or the next one would run inverted and end with the text showing.
void PrivateNetworkGame::StartErrorBlink() {
  if (_errorBlink.IsRunning()) {
    StopRoutine(_errorBlink);
    SetShown(errorText, false);
  }
  _errorBlink = StartRoutine(ErrorBlink());
}

// Twelve flips 0.2 seconds apart show a hidden text six times over about 2.4 seconds. The count
// must stay even for the text to end as it began.
engine::Routine PrivateNetworkGame::ErrorBlink() {
  for (int i = 0; i < kErrorBlinks; ++i) {
    if (errorText) errorText->SetActive(!errorText->ActiveSelf());
    co_await engine::WaitForSeconds(kErrorBlinkSeconds);
  }
}

// ---- in the room ----

void PrivateNetworkGame::CloseAndLeaveRoom() {
  // Both routines stop first, so that neither goes on to join a room or switch views after the
  // panel was closed.
  StopRoutine(_createRoomroutine);
  StopRoutine(_joinToRoomroutine);
  if (NetworkManager* network = _networkManager.Get()) {
    if (network->IsConnectedAndReady()) {
      network->LeaveRoom();
    } else {
      network->ConnectToMasterServer();
    }
  }
  SetShown(errorText, false);
  SetShown(loader, false);
}

// The argument is ignored and the toggle's own state is sent, so the room gets what the player
// sees.
void PrivateNetworkGame::EnablePlayerCarsCollision(bool) {
  if (!friendlyFireToggle) return;
  NetworkManager::SetRoomProperty(NetworkConstant::PLAYERS_FRIENDLY_FIRE, friendlyFireToggle->IsOn());
}

// While no-crash is on, the friendly-fire toggle is locked; its value and its room property stay
// as they were.
void PrivateNetworkGame::EnableNoCrashGame(bool) {
  if (!noCrashGameToggle) return;
  const bool noCrash = noCrashGameToggle->IsOn();
  if (friendlyFireToggle) friendlyFireToggle->SetInteractable(!noCrash);
  NetworkManager::SetRoomProperty(NetworkConstant::NO_CRASH_GAME, noCrash);
}

void PrivateNetworkGame::SetInitialPlayerProperties() {
  NetworkManager::UpdatePlayerCustomProperties({{NetworkConstant::PLAYER_READY, false}});
  if (NetworkManager* network = _networkManager.Get()) network->UpdateNickname();
}

void PrivateNetworkGame::UpdatePlayerReadyStatus() {
  NetworkManager::UpdatePlayerCustomProperties({{NetworkConstant::PLAYER_READY, true}});
}

// Players marked inactive are passed over. A missing property or one that is not a bool counts as
// not ready, so two active players of whom one has not yet set it give false.
bool PrivateNetworkGame::CheckAllPlayerReady() const {
  const platform::rooms::RoomInfo* room = RoomNetwork::Client().CurrentRoom();
  if (!room || room->PlayerCount() <= 1) return false;
  for (const platform::rooms::RoomPlayer& player : room->players) {
    if (player.isInactive) continue;
    auto it = player.customProperties.find(NetworkConstant::PLAYER_READY);
    if (it == player.customProperties.end()) return false;
    const bool* ready = std::get_if<bool>(&it->second);
    NetworkManager::DebugLog(engine::Str("Actor: ", player.actorNumber, " ready: ",
                                         ready ? (*ready ? "True" : "False") : "?"));
    if (!ready || !*ready) return false;
  }
  return true;
}

// Recomputed from scratch at each call, so a player who is no longer master loses the button as
// well.
void PrivateNetworkGame::UpdateStartGameButton() {
  NetworkManager* network = _networkManager.Get();
  if (!network || !network->IsMasterClient()) {
    SetStartButtonShown(false);
    return;
  }
  SetStartButtonShown(CheckAllPlayerReady());
}

void PrivateNetworkGame::StartGame() {
  NetworkManager* network = _networkManager.Get();
  economy::GameSession* session = framework::GameContext::GameSession();
  if (!network || !session) return;
  // The button may be stale (a player left or took back "ready" since): the start checks again.
  if (!network->IsMasterClient() || !CheckAllPlayerReady()) {
    NetworkManager::DebugLog("StartGame: not every player is ready");
    UpdateStartGameButton();
    return;
  }
  economy::UserGameDataContainer* choices = session->UserGameDataContainer();
  std::shared_ptr<driving::MapConfig> map = choices->MapConfig();
  if (!map) {
    engine::Debug::LogError("PrivateNetworkGame: no map was chosen for the room");
    return;
  }
  // The room is closed before the player count is stored and the load begins; the checks above
  // come first so that a refused start leaves it open.
  RoomNetwork::Client().OpSetRoomFlags(false, false);
  choices->SetMapConfig(map);
  // A private game stores this fixed value where QuickNetworkGame stores the reading of its
  // elapsed timer.
  choices->SetLastRandomNetworkGameStartDelay(-1.0f);
  choices->SetNetworkGameMode(NetworkGameMode::PrivateGame);
  choices->SetPlayersInRoomOnStart(network->PlayerCountInRoom());
  // A master who had joined by code and taken over later is still subscribed; without this its own
  // load could come back through LoadScene.
  UnsubscribeSceneSync();
  network->LoadScene(map->m_sceneName);
}

// Unsubscribes first so that one start is handled once. The map is looked up by the scene name
// received, and nothing is stored unless manager, session and map are all there.
void PrivateNetworkGame::LoadScene(const std::string& sceneName) {
  UnsubscribeSceneSync();
  NetworkManager* network = _networkManager.Get();
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  auto map = catalogue ? catalogue->GetMapConfig(sceneName) : nullptr;
  if (!map) engine::Debug::LogError("PrivateNetworkGame: the room's map " + sceneName + " is not in the catalogue");
  if (!network || !session || !map) return;
  economy::UserGameDataContainer* choices = session->UserGameDataContainer();
  choices->SetMapConfig(map);
  // The ride's report names the game it was, on every player's side.
  choices->SetLastRandomNetworkGameStartDelay(-1.0f);
  choices->SetNetworkGameMode(NetworkGameMode::PrivateGame);
  choices->SetPlayersInRoomOnStart(network->PlayerCountInRoom());
  network->LoadScene(sceneName);
}

// ---- the service's callbacks ----

void PrivateNetworkGame::OnCreateRoomFailed(platform::rooms::RoomErrorCode code, const std::string& message) {
  NetworkManager::DebugLog(engine::Str(static_cast<int>(code), ":", message));
  // Ends the wait in CreateRoutine, which then tries another code. Other errors are only logged,
  // and that wait goes on until its remaining conditions or its time limit end it.
  if (code == platform::rooms::RoomErrorCode::RoomExists) _nameTaken = true;
}

void PrivateNetworkGame::OnJoinRoomFailed(platform::rooms::RoomErrorCode code, const std::string& message) {
  NetworkManager::DebugLog(engine::Str(static_cast<int>(code), ":", message));
}

void PrivateNetworkGame::OnPlayerEnteredRoom(const platform::rooms::RoomPlayer&) { UpdateStartGameButton(); }

void PrivateNetworkGame::OnPlayerLeftRoom(const platform::rooms::RoomPlayer&) { UpdateStartGameButton(); }

// Carries the "ready" marks: a player's change is what can turn the master's button on without
// anyone entering or leaving.
void PrivateNetworkGame::OnPlayerPropertiesUpdate(const platform::rooms::RoomPlayer&,
                                                  const platform::rooms::RoomTable&) {
  UpdateStartGameButton();
}

// The new master may be this player, who then gets the button at once if all are ready.
void PrivateNetworkGame::OnMasterClientSwitched(const platform::rooms::RoomPlayer*) { UpdateStartGameButton(); }

}  // namespace multiplayer
