/*
 * Connects the game to the room service. Requests go out through one shared client, and their
 * results arrive later in callbacks, which this component receives only while enabled. For a race,
 * each peer creates its own cars, gives them network ids and announces them as room events; the
 * receiving side checks the shape and content of each event before it builds a replica or moves
 * the local car. The payload order in the sending methods must therefore match the indices read in
 * the receiving ones. Connection readiness and the last applied placement are the state kept
 * between callbacks.
 */
#include "multiplayer/NetworkManager.h"

#include <cmath>
#include <exception>

#include "content/scenes/LoadingScreen.h"
#include "driving/car/Car.h"
#include "driving/cars/CarResource.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/session/GameSession.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/context/GameContext.h"
#include "framework/data/ColorUtils.h"
#include "multiplayer/MPSceneLoadOperation.h"
#include "multiplayer/NetworkClientSettings.h"
#include "multiplayer/RoomSceneSync.h"
#include "multiplayer/replica/MPShare.h"
#include "platform/network/NetworkView.h"
#include "platform/network/RoomNetwork.h"
#include "platform/rooms/RoomProtocol.h"

namespace multiplayer {

using platform::RoomNetwork;
using platform::rooms::RoomArray;
using platform::rooms::RoomValue;

namespace {

constexpr const char* kTag = "<color=#00FF00>[MP] ::</color> ";
// Seconds between asking the service for its statistics while connected.
constexpr float kStatsPeriod = 5.0f;

platform::rooms::RoomClient& Client() { return RoomNetwork::Client(); }

RoomValue ToRoomValue(const NetworkManager::PropertyValue& value) {
  return std::visit([](const auto& v) -> RoomValue {
    using T = std::decay_t<decltype(v)>;
    // An int is sent as a fixed 32-bit integer, the kind that readers of the value ask for; the
    // other kinds pass through unchanged.
    if constexpr (std::is_same_v<T, int>) {
      return static_cast<std::int32_t>(v);
    } else {
      return v;
    }
  }, value);
}

platform::rooms::Vec3 ToWire(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
platform::rooms::Quat ToWire(const engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Reads payload[i] as T; false when absent or of another kind.
template <typename T>
bool At(const RoomArray& payload, std::size_t i, T& out) {
  if (i >= payload.size()) return false;
  // The kind must match exactly, with no conversion: an integer where a float is expected is
  // refused. `out` is written only on success, so callers keep their initial value otherwise.
  const T* v = std::get_if<T>(&payload[i]);
  if (!v) return false;
  out = *v;
  return true;
}

// Car ids are the names of the car assets: letters, digits, '-' and '_'.
bool IsCatalogueCar(const std::string& carId) {
  // The name check runs first, so that an id with other characters is never joined into a resource
  // path.
  return platform::rooms::IsValidRoomName(carId) && engine::Resources::Exists("Cars/" + carId);
}

// A bot template index as the master sends it: plain decimal digits within the templates.
bool ParseBotIndex(const std::string& text, int& index) {
  // Three digits at most keep n at 999 or below, so the sum cannot overflow. "12" is read as 1,
  // then 1 * 10 + 2 = 12; leading zeros are accepted, so "007" gives 7.
  if (text.empty() || text.size() > 3) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  // Valid indices run from 0 to TemplateCount - 1, so TemplateCount itself is refused.
  if (n >= driving::TrafficCarTemplates::TemplateCount) return false;
  index = n;
  return true;
}

std::string TableText(const platform::rooms::RoomTable& table) {
  std::map<std::string, std::string> text;
  for (const auto& [key, value] : table) text[key] = platform::rooms::ToDebugString(value);
  return framework::Utils::ConvertToString(text);
}

}  // namespace

void NetworkManager::LogUnavailable(const char* operation) {
  engine::Debug::LogWarning(engine::Str(kTag, operation, ": the room service is not available"));
}

void NetworkManager::DebugLog(const std::string& message) { engine::Debug::Log(kTag + message); }

// ---- life ----

void NetworkManager::Awake() { RoomNetwork::SetLevelCheck(&RoomSceneSync::LevelCheck); }

void NetworkManager::OnEnable() { RoomNetwork::AddCallbackTarget(this); }

void NetworkManager::OnDisable() { RoomNetwork::RemoveCallbackTarget(this); }

// Asks for statistics every five seconds once the master connection is ready. Unscaled time keeps
// the interval the same when the game is paused or slowed.
void NetworkManager::Update() {
  if (!IsConnectedAndReady()) return;
  const float now = engine::Time::UnscaledTime();
  if (now - _lastStatsRequest < kStatsPeriod) return;
  _lastStatsRequest = now;
  Client().RequestStats();
}

// ---- connection ----

bool NetworkManager::IsConnected() const { return Client().IsConnected(); }

// Both conditions are needed: the client's own state, and the flag that OnConnectedToMaster sets
// and OnDisconnected clears.
bool NetworkManager::IsConnectedAndReady() const { return Client().IsConnectedAndReady() && _isConnectedToMaster; }

// Scene syncing is set and the remembered region dropped before the connect call, so that both
// apply to this connection. A false result means only that the attempt could not start; success is
// reported later through OnConnectedToMaster.
void NetworkManager::ConnectToMasterServer() {
  RoomNetwork::SetAutomaticallySyncScene(true);
  RoomNetwork::ForgetBestRegion();
  if (!RoomNetwork::ConnectUsingSettings(NetworkClientSettings::GameVersion())) LogUnavailable("ConnectToMasterServer");
}

void NetworkManager::ConnectToMasterServer(const std::string& region, bool automaticallySyncScene) {
  RoomNetwork::SetAutomaticallySyncScene(automaticallySyncScene);
  if (!RoomNetwork::ConnectToRegion(region, NetworkClientSettings::GameVersion())) {
    LogUnavailable("ConnectToMasterServer");
  }
}

void NetworkManager::ConnectToNameServer() {
  // One service process answers both roles: the name server's region list comes with the connection.
  if (!RoomNetwork::ConnectUsingSettings(NetworkClientSettings::GameVersion())) LogUnavailable("ConnectToNameServer");
}

void NetworkManager::DisconnectFromServer() { RoomNetwork::Disconnect(); }

// Sends the name only when it differs from the client's, so repeated calls cost no traffic.
// Without a session or user data the old nickname stays.
void NetworkManager::UpdateNickname() {
  economy::GameSession* session = framework::GameContext::GameSession();
  if (!session || !session->UserInfoContainer()) return;
  const std::string name = session->UserInfoContainer()->AuthenticationService().GetUserName();
  if (name != Client().Nickname()) Client().SetNickname(name);
}

std::string NetworkManager::CloudRegion() const { return Client().CloudRegion(); }

int NetworkManager::GetPing() const { return Client().RoundTripTimeMs(); }

// ---- rooms ----

bool NetworkManager::IsMasterClient() const { return Client().IsMasterClient(); }

// Gives -1 outside a room, which callers can tell from a real count; SpawnBots then runs its loop
// zero times.
int NetworkManager::PlayerCountInRoom() const {
  const auto* room = Client().CurrentRoom();
  return room ? room->PlayerCount() : -1;
}

// Reads the figure from the last statistics received, so it can lag by about the period of the
// requests in Update; 0 when not connected.
int NetworkManager::GetPlayerCountOnMasterServer() const {
  return IsConnected() ? static_cast<int>(Client().AppStats().playersOnline) : 0;
}

int NetworkManager::GetRoomCountOnMasterServer() const {
  return IsConnected() ? static_cast<int>(Client().AppStats().rooms) : 0;
}

void NetworkManager::LeaveRoom() {
  if (Client().InRoom()) Client().OpLeaveRoom(true);
}

int NetworkManager::LocalPlayerNumber() const {
  const auto* player = Client().LocalPlayer();
  return player ? player->playerNumber : -1;
}

// Size for a table indexed by player number. Numbers can have gaps after someone leaves: three
// players numbered 0, 1 and 4 give max(1, 3, 5) = 5 slots. At least one slot is given, also
// outside a room.
int NetworkManager::PlayerNumberSlots() const {
  const auto* room = Client().CurrentRoom();
  if (!room) return 1;
  return std::max({1, room->PlayerCount(), room->HighestPlayerNumber() + 1});
}

// Translates the service's actor number to the player number in the room; -1 when there is no room
// or the actor is no longer in it.
int NetworkManager::PlayerNumberOf(int actorNumber) const {
  const auto* room = Client().CurrentRoom();
  const auto* player = room ? room->Player(actorNumber) : nullptr;
  return player ? player->playerNumber : -1;
}

bool NetworkManager::GetRoomProperty(const std::string& key, bool defaultValue) {
  const auto* room = Client().CurrentRoom();
  if (!room) return defaultValue;
  auto it = room->customProperties.find(key);
  if (it == room->customProperties.end()) return defaultValue;
  // A property stored as another kind counts as missing and yields the default.
  const bool* value = std::get_if<bool>(&it->second);
  return value ? *value : defaultValue;
}

void NetworkManager::SetRoomProperty(const std::string& key, const PropertyValue& value) {
  if (!Client().InRoom()) return;
  Client().OpSetRoomProperties({{key, ToRoomValue(value)}});
  // Pushes the change out now instead of leaving it queued in the client.
  Client().Flush();
}

void NetworkManager::UpdatePlayerCustomProperties(const PropertyTable& properties) {
  if (!Client().InRoom()) return;
  platform::rooms::RoomTable table;
  // Collected into one table so that all the changes travel in a single operation.
  for (const auto& [key, value] : properties) table[key] = ToRoomValue(value);
  Client().OpSetPlayerProperties(table);
}

// ---- the room's level load ----

void NetworkManager::LoadScene(const std::string& sceneName) {
  if (RoomNetwork::IsQuitting()) return;
  // Held from the start: what the players who loaded first send waits for the new scene.
  RoomNetwork::PauseForLevelLoad(sceneName);
  // The operation has to be owned by a shared pointer, because its Load calls shared_from_this.
  RunLevelLoad(std::make_shared<MPSceneLoadOperation>(sceneName));
}

void NetworkManager::RunLevelLoad(std::shared_ptr<MPSceneLoadOperation> operation) {
  // The loading screen runs the one operation and hides a second after it; without
  // one (tests, tools) the load runs on its own. A failed load logs its error.
  if (content::LoadingScreen* screen = content::LoadingScreen::Instance()) {
    screen->Load({std::move(operation)}, true);
  } else {
    // The operation outlives this call: its routine holds a shared pointer of its own.
    operation->Load();
  }
}

// ---- a race ----

void NetworkManager::RaiseEvent(RoomEventCode code, const RoomArray& payload) {
  Client().OpRaiseEvent(static_cast<std::uint8_t>(code), payload, true);
}

// Creates the local player's car and announces it to the room. If no network id can be had, the
// car is destroyed again and nothing is sent, since the others could not tie a replica to it.
void NetworkManager::SpawnPlayer(const std::string& carName, float clearance, const engine::Color& carPaintColor,
                                 const engine::Color& attenuationColor, const engine::Color& wheelsPaintColor,
                                 const std::string& skinName) {
  engine::GameObject* car = engine::Resources::Instantiate("PlayerCars/" + carName);
  if (!car) {
    engine::Debug::LogError("NetworkManager: no player car template for " + carName);
    return;
  }
  auto* view = car->GetComponent<platform::NetworkView>();
  if (!view || !RoomNetwork::AllocateViewID(*view)) {
    engine::Debug::LogError("Failed to allocate a ViewId.");
    engine::Object::DestroyImmediate(car);
    return;
  }
  const engine::Transform* t = car->transform();
  // ReceiveSpawnPlayer reads these nine values by position and exact kind, so a change of order or
  // type here must be made there too. The view id is what links each replica to this car.
  RaiseEvent(RoomEventCode::SpawnPlayer,
             {ToWire(t->Position()), ToWire(t->Rotation()), static_cast<std::int32_t>(view->ViewID()), carName,
              clearance, framework::ColorUtils::EncodeSDR_RGBA(carPaintColor),
              framework::ColorUtils::EncodeSDR_RGBA(attenuationColor),
              framework::ColorUtils::EncodeSDR_RGBA(wheelsPaintColor), skinName});
}

// Makes the traffic cars for the whole room on this peer, one set per player, and returns those
// that carry a Bot. A template that cannot be created or given an id is skipped, so the result can
// be shorter than expected.
std::vector<driving::Bot*> NetworkManager::SpawnBots(int botTemplates) {
  std::vector<driving::Bot*> bots;
  const int players = PlayerCountInRoom();
  for (int p = 0; p < players; ++p) {
    // The bound is inclusive: with two players and botTemplates 3, the indices 0 to 3 are tried
    // for each player, up to eight cars.
    for (int n = 0; n <= botTemplates; ++n) {
      engine::GameObject* car = engine::Resources::Instantiate(driving::TrafficCarTemplates::Key(n));
      if (!car) continue;
      car->transform()->SetPositionAndRotation(transform()->Position(), engine::Quaternion::Identity());
      car->SetName(engine::Str(n, " (", p, ")"));
      auto* view = car->GetComponent<platform::NetworkView>();
      if (!view || !RoomNetwork::AllocateViewID(*view)) {
        engine::Debug::LogError("Failed to allocate a ViewId.");
        engine::Object::DestroyImmediate(car);
        continue;
      }
      // The index travels as text, which ParseBotIndex turns back into a number on the other side.
      RaiseEvent(RoomEventCode::SpawnBot, {ToWire(car->transform()->Position()), ToWire(car->transform()->Rotation()),
                                           static_cast<std::int32_t>(view->ViewID()), std::to_string(n)});
      if (auto* bot = car->GetComponent<driving::Bot>()) bots.push_back(bot);
    }
  }
  return bots;
}

// Asks the peers to put their own car at a distance along the road. Receivers drop the event
// unless its sender is the room's master, so calling it on another peer moves nobody.
void NetworkManager::PlacePlayersAtIndex(float startDist, bool isFlipped) {
  if (!Client().InRoom()) {
    DebugLog("PlacePlayersAtIndex: not in a room");
    return;
  }
  RaiseEvent(RoomEventCode::PlacePlayers, {startDist, isFlipped});
}

// ---- what the others send ----

void NetworkManager::OnEvent(const platform::rooms::EventMsg& event) {
  // The enum is backed by int, so a byte with no enumerator is still a valid value to switch on
  // and falls to the default, which ignores it.
  switch (static_cast<RoomEventCode>(event.code)) {
    case RoomEventCode::SpawnPlayer: ReceiveSpawnPlayer(event); break;
    case RoomEventCode::SpawnBot: ReceiveSpawnBot(event); break;
    case RoomEventCode::PlacePlayers: ReceivePlacement(event); break;
    default: break;
  }
}

engine::GameObject* NetworkManager::MakeReplica(const std::string& key, const engine::Vector3& position,
                                                const engine::Quaternion& rotation, int viewId) {
  // A spawn can arrive more than once; the id tells that the object is here already.
  if (RoomNetwork::FindView(viewId)) {
    DebugLog(engine::Str("The object ", viewId, " exists already; its spawn is not repeated"));
    return nullptr;
  }
  if (!engine::Resources::HasTemplate(key)) {
    engine::Debug::LogError("NetworkManager: no replica template " + key);
    return nullptr;
  }
  engine::GameObject* replica = engine::Resources::Instantiate(key);
  if (!replica) return nullptr;
  // The rotation comes from the network and may not have unit length, so it is normalized before
  // use.
  replica->transform()->SetPositionAndRotation(position, rotation.Normalized());
  // The body gets the same pose as the transform, so that physics does not start from the
  // template's pose.
  if (auto* body = replica->GetComponent<engine::Rigidbody>()) {
    body->SetPosition(position);
    body->SetRotation(rotation.Normalized());
  }
  auto* view = replica->GetComponent<platform::NetworkView>();
  // Without the id the replica could not be matched to its owner's updates, so it is removed at
  // once.
  if (!view || !view->SetViewID(viewId)) {
    engine::Debug::LogError(engine::Str("NetworkManager: the replica ", key, " cannot take the object id ", viewId));
    engine::Object::DestroyImmediate(replica);
    return nullptr;
  }
  return replica;
}

void NetworkManager::ReceiveSpawnPlayer(const platform::rooms::EventMsg& event) {
  platform::rooms::Vec3 position;
  platform::rooms::Quat rotation;
  std::int32_t viewId = 0, paint = 0, attenuation = 0, wheels = 0;
  std::string carId, skin;
  float clearance = 0.0f;
  const RoomArray& p = event.payload;
  // All nine values must be present and of the right kind, or the whole event is dropped before
  // anything is created. Extra values at the end are ignored.
  if (!At(p, 0, position) || !At(p, 1, rotation) || !At(p, 2, viewId) || !At(p, 3, carId) || !At(p, 4, clearance) ||
      !At(p, 5, paint) || !At(p, 6, attenuation) || !At(p, 7, wheels) || !At(p, 8, skin)) {
    DebugLog(engine::Str("A player spawn of actor ", event.sender, " has the wrong shape; dropped"));
    return;
  }
  if (!IsCatalogueCar(carId)) {
    DebugLog(engine::Str("A player spawn of actor ", event.sender, " names a car outside the catalogue; dropped"));
    return;
  }
  engine::GameObject* replica = MakeReplica(kReplicaFolder + carId, {position.x, position.y, position.z},
                                            {rotation.x, rotation.y, rotation.z, rotation.w}, viewId);
  if (!replica) return;
  auto* share = replica->GetComponent<MPShare>();
  if (!share) return;
  // The argument order differs from the payload: the wheel colour (index 7) goes before the
  // attenuation colour (index 6).
  share->LoadTuning(clearance, framework::ColorUtils::DecodeSDR_RGBA(paint), framework::ColorUtils::DecodeSDR_RGBA(wheels),
                    framework::ColorUtils::DecodeSDR_RGBA(attenuation), carId, skin);
  // Taken from the event's sender, not from the payload; -1 if that player has already left the
  // room.
  share->roomPlayerOrder = PlayerNumberOf(event.sender);
}

void NetworkManager::ReceiveSpawnBot(const platform::rooms::EventMsg& event) {
  platform::rooms::Vec3 position;
  platform::rooms::Quat rotation;
  std::int32_t viewId = 0;
  std::string indexText;
  int index = 0;
  const RoomArray& p = event.payload;
  if (!At(p, 0, position) || !At(p, 1, rotation) || !At(p, 2, viewId) || !At(p, 3, indexText)) {
    DebugLog(engine::Str("A bot spawn of actor ", event.sender, " has the wrong shape; dropped"));
    return;
  }
  if (!ParseBotIndex(indexText, index)) {
    DebugLog(engine::Str("A bot spawn of actor ", event.sender, " names no traffic template; dropped"));
    return;
  }
  MakeReplica(kReplicaFolder + std::to_string(index), {position.x, position.y, position.z},
              {rotation.x, rotation.y, rotation.z, rotation.w}, viewId);
}

void NetworkManager::ReceivePlacement(const platform::rooms::EventMsg& event) {
  float startDist = 0.0f;
  bool flipped = false;
  // The finite check has to come before the wrapping below, since fmod of an infinity gives NaN.
  if (!At(event.payload, 0, startDist) || !At(event.payload, 1, flipped) || !std::isfinite(startDist)) {
    DebugLog("A placement of the wrong shape; dropped");
    return;
  }
  const auto* room = Client().CurrentRoom();
  if (!room || event.sender != room->masterActor) {
    DebugLog(engine::Str("A placement from actor ", event.sender, ", who is not the master; dropped"));
    return;
  }
  if (event.sequence <= _lastPlacementSequence) return;  // an older one, replayed from the cache
  driving::Car* car = driving::Car::player.Get();
  if (!car) return;
  // Recorded only once a local car exists, so a placement that arrives too early is not marked as
  // applied.
  _lastPlacementSequence = event.sequence;
  // Wrapped into the road's length, so the car lands on the loop whatever was sent.
  if (car->traffic && car->traffic->path) {
    const float length = car->traffic->path->Path().length;
    if (length > 0.0f) {
      // fmod keeps the sign of its first argument, hence the correction after it. On a road of
      // length 500, 1230 becomes 230, and -30 stays -30 and is then raised to 470.
      startDist = std::fmod(startDist, length);
      if (startDist < 0.0f) startDist += length;
    }
  }
  car->Restart(startDist, flipped, true, -1);
}

// ---- the service's callbacks ----

void NetworkManager::OnConnected() { DebugLog("OnConnected. Region: " + Client().CloudRegion()); }

void NetworkManager::OnConnectedToMaster() {
  DebugLog("OnConnectedToMaster (" + Client().Nickname() + ")");
  _isConnectedToMaster = true;
  // Far enough in the past that the next ready Update asks for statistics at once instead of
  // waiting out the period.
  _lastStatsRequest = -1000.0f;
}

void NetworkManager::OnDisconnected(DisconnectCause cause) {
  DebugLog(std::string("OnDisconnected (") + platform::rooms::DisconnectCauseName(cause) + ")");
  // Cleared before the event is raised, so that listeners already see the connection as not ready.
  _isConnectedToMaster = false;
  Disconnect.Invoke(cause);
  // Leaving on purpose and quitting the application are normal ends, so only other causes are
  // logged to analytics.
  if (cause != DisconnectCause::DisconnectByClientLogic && cause != DisconnectCause::ApplicationQuit) {
    economy::AnalyticsManager::Log(kNetworkStatisticsEvent, "Disconnect",
                                   std::string(platform::rooms::DisconnectCauseName(cause)));
  }
}

void NetworkManager::OnRegionListReceived(const std::vector<std::string>&) {
  DebugLog("OnRegionListReceived (" + Client().BestRegion() + ")");
}

void NetworkManager::OnJoinedRoom() {
  DebugLog("OnJoinedRoom");
  // A rejoin keeps what was applied: the cache's replay of older placements is ignored.
  if (!Client().Rejoined()) _lastPlacementSequence = 0;
}

void NetworkManager::OnLeftRoom() { DebugLog("OnLeftRoom"); }

void NetworkManager::OnJoinRandomFailed(platform::rooms::RoomErrorCode, const std::string& message) {
  DebugLog("OnJoinRandomFailed (" + message + ")");
}

void NetworkManager::OnPlayerEnteredRoom(const platform::rooms::RoomPlayer& player) {
  DebugLog(engine::Str("Player ", player.actorNumber, " entered"));
}

void NetworkManager::OnPlayerLeftRoom(const platform::rooms::RoomPlayer& player) {
  DebugLog(engine::Str("Player ", player.actorNumber, " left from room."));
  // A count of 1 means that the local player is the only one left; outside a room the count is -1
  // and nothing is raised.
  if (PlayerCountInRoom() == 1 && IsMasterClient()) AllPlayersLeftGame.Invoke();
}

void NetworkManager::OnPlayerPropertiesUpdate(const platform::rooms::RoomPlayer& player,
                                              const platform::rooms::RoomTable& changed) {
  DebugLog(engine::Str("ChangeProperty: ", player.actorNumber, " : ", TableText(changed)));
}

// Raised for every change of master, whoever the new one is; the argument may go unused because
// listeners get no details.
void NetworkManager::OnMasterClientSwitched(const platform::rooms::RoomPlayer*) { MasterLeftGame.Invoke(); }

// Nothing to store: the count methods read the client's statistics directly.
void NetworkManager::OnStatsUpdate(const platform::rooms::StatsMsg&) {}

// ---- diagnostics ----

void NetworkManager::PrintPlayerServer() const {
  DebugLog(engine::Str("Server: ", IsConnected() ? "room service" : "none", "; in lobby: no; client state: ",
                       platform::rooms::ClientStateName(Client().State())));
}

void NetworkManager::DebugConnectToRegion() { ConnectToMasterServer(regionCode, true); }
void NetworkManager::DebugDisconnect() { DisconnectFromServer(); }

}  // namespace multiplayer
