/*
 * Ties one room client per engine run to a registry of network objects, a list of callback targets
 * and the pause around level loads. S() builds the shared state on first use and hooks it into the
 * frame, while Peek() only looks, for calls that must not bring it to life. Pump services the
 * client, whose callbacks go through Dispatcher to the targets. RPCs and streams go to the view
 * registered under their id instead, and are dropped unless the sender owns that id. SendStreams
 * collects the local player's views and sends them at the set rate.
 */
#include "platform/network/RoomNetwork.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "platform/PlatformSettings.h"
#include "platform/network/NetworkView.h"

namespace platform {

using rooms::RoomClient;

namespace {

// Written on reaching the master server without a fixed region, and read back by
// ConnectUsingSettings as the preferred region.
constexpr const char* kBestRegionKey = "RoomServiceBestRegion";

// Fans the client's callbacks out to the targets, each guarded.
class Dispatcher : public rooms::RoomClientListener {
 public:
  // Plain pointers that are not owned: a target has to be removed before it is destroyed, or the
  // next callback goes through a dangling pointer.
  std::vector<rooms::RoomClientListener*> targets;

  // Walks a copy of the list, so a callback may add or remove targets without upsetting the loop.
  // A target added meanwhile hears from the next callback on. An exception is logged here, so the
  // targets after the throwing one still get their call.
  template <typename F>
  void Each(const char* what, F&& call) {
    const auto snapshot = targets;
    for (auto* target : snapshot) {
      // If A removes B during its own call, B is still in the copy but no longer in the live list,
      // so the loop goes straight on to C.
      if (std::find(targets.begin(), targets.end(), target) == targets.end()) continue;
      try {
        call(*target);
      } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Str("[Rooms] a ", what, " callback threw: ", e.what()));
      } catch (...) {
        engine::Debug::LogError(engine::Str("[Rooms] a ", what, " callback threw"));
      }
    }
  }

  void OnConnected() override { Each("connected", [](auto& t) { t.OnConnected(); }); }
  void OnConnectedToMaster() override;
  void OnDisconnected(rooms::DisconnectCause cause) override {
    Each("disconnected", [&](auto& t) { t.OnDisconnected(cause); });
  }
  void OnRegionListReceived(const std::vector<std::string>& regions) override {
    Each("region list", [&](auto& t) { t.OnRegionListReceived(regions); });
  }
  void OnCreatedRoom() override { Each("created room", [](auto& t) { t.OnCreatedRoom(); }); }
  void OnJoinedRoom() override;
  void OnCreateRoomFailed(rooms::RoomErrorCode code, const std::string& message) override {
    Each("create failed", [&](auto& t) { t.OnCreateRoomFailed(code, message); });
  }
  void OnJoinRoomFailed(rooms::RoomErrorCode code, const std::string& message) override {
    Each("join failed", [&](auto& t) { t.OnJoinRoomFailed(code, message); });
  }
  void OnJoinRandomFailed(rooms::RoomErrorCode code, const std::string& message) override {
    Each("join random failed", [&](auto& t) { t.OnJoinRandomFailed(code, message); });
  }
  void OnLeftRoom() override { Each("left room", [](auto& t) { t.OnLeftRoom(); }); }
  void OnOperationFailed(rooms::MessageType op, rooms::RoomErrorCode code, const std::string& message) override {
    engine::Debug::LogWarning("[Rooms] the room service refused an operation: " + message);
    Each("operation failed", [&](auto& t) { t.OnOperationFailed(op, code, message); });
  }
  void OnPlayerEnteredRoom(const rooms::RoomPlayer& p) override {
    Each("player entered", [&](auto& t) { t.OnPlayerEnteredRoom(p); });
  }
  void OnPlayerLeftRoom(const rooms::RoomPlayer& p) override {
    Each("player left", [&](auto& t) { t.OnPlayerLeftRoom(p); });
  }
  void OnMasterClientSwitched(const rooms::RoomPlayer* p) override {
    Each("master switched", [&](auto& t) { t.OnMasterClientSwitched(p); });
  }
  void OnRoomPropertiesUpdate(const rooms::RoomTable& changed) override;
  void OnPlayerPropertiesUpdate(const rooms::RoomPlayer& p, const rooms::RoomTable& changed) override {
    Each("player properties", [&](auto& t) { t.OnPlayerPropertiesUpdate(p, changed); });
  }
  void OnPlayerNumbersChanged() override { Each("player numbers", [](auto& t) { t.OnPlayerNumbersChanged(); }); }
  void OnEvent(const rooms::EventMsg& e) override { Each("event", [&](auto& t) { t.OnEvent(e); }); }
  void OnRpc(const rooms::RpcCallMsg& call) override;
  void OnStreams(const rooms::StreamBatchMsg& batch) override;
  void OnStatsUpdate(const rooms::StatsMsg& stats) override {
    Each("stats", [&](auto& t) { t.OnStatsUpdate(stats); });
  }
};

struct State {
  RoomClient client;
  Dispatcher dispatcher;
  // An entry can outlive its object as an empty Ref: SendStreams skips it and FindView erases it.
  std::map<int, engine::Ref<NetworkView>> views;
  int serializationRate = 10;
  // Below zero means nothing was sent yet, which lets the first SendStreams inside a room send at
  // once.
  double lastSerializationTime = -1.0;
  bool autoSyncScene = false;
  std::function<void()> levelCheck;
  // Set while a level load holds the client's dispatch pause, so that the end of a load lifts no
  // pause made for another reason.
  bool levelLoadPaused = false;
  std::string levelLoadScene;
  std::shared_ptr<engine::AsyncOperation> levelLoadingOperation;
  int quitSubscription = 0;

  State();
};

std::optional<State>& Slot() {
  static std::optional<State> state;
  return state;
}
// The run count the state was made in; when it differs from the engine's, Peek treats the state as
// absent.
long long g_stateRun = -1;

// The run's state, or null when nothing made it this run.
State* Peek() {
  if (!Slot() || g_stateRun != engine::Engine::RunCount()) return nullptr;
  return &*Slot();
}

void Pump();
void SendStreams();
void OnSceneLoaded(engine::Scene, engine::LoadSceneMode);

// emplace first destroys a state left by an earlier run. The State constructor must not call S(),
// since the run count is set only after it returns and S() would start building again. The hooks
// need an initialised engine.
State& S() {
  if (State* s = Peek()) return *s;
  Slot().emplace();
  g_stateRun = engine::Engine::RunCount();
  if (engine::Engine::IsInitialized()) {
    engine::Engine::AddFrameHook(engine::FramePhase::Input, &Pump, -500);
    engine::Engine::AddFrameHook(engine::FramePhase::LateUpdate, &SendStreams, 500);
    engine::SceneManager::sceneLoaded.Add(&OnSceneLoaded);
    // After the reset Peek returns null, so a late Unregister or RemoveCallbackTarget does nothing
    // instead of building a new state during shutdown.
    engine::Engine::AddShutdownHook([] {
      engine::SceneManager::sceneLoaded.Remove(&OnSceneLoaded);
      Slot().reset();
    });
  }
  return *Slot();
}

State::State() {
  const RoomServiceSettings& settings = PlatformSettings::Get().rooms;
  // The lower bound keeps the division in SendStreams away from zero: a setting of 0 becomes 1 and
  // one of 100 becomes 60.
  serializationRate = std::clamp(settings.serializationRate, 1, 60);
  // The client keeps the dispatcher's address, which holds because the state is built in place
  // inside the optional and is not moved.
  client.SetListener(&dispatcher);
  client.SetLogger([](RoomClient::LogLevel level, const std::string& message) {
    const std::string line = "[Rooms] " + message;
    if (level == RoomClient::LogLevel::Error) {
      engine::Debug::LogError(line);
    } else if (level == RoomClient::LogLevel::Warning) {
      engine::Debug::LogWarning(line);
    } else {
      engine::Debug::Log(line);
    }
  });
}

// While the application quits, a client that is still connected is closed at once instead of being
// serviced.
void Pump() {
  State& s = S();
  if (engine::Application::IsQuitting() && s.client.IsConnected()) {
    s.client.DisconnectNow(rooms::DisconnectCause::ApplicationQuit);
    return;
  }
  s.client.Service();
}

void SendStreams() {
  State& s = S();
  if (!s.client.InRoom()) return;
  const double now = engine::Time::RealtimeSinceStartup();
  // A small tolerance keeps the rate exact when frames land right on the period.
  if (s.lastSerializationTime >= 0.0 && now - s.lastSerializationTime < 1.0 / s.serializationRate - 1e-6) return;
  s.lastSerializationTime = now;
  std::vector<rooms::StreamEntry> entries;
  for (auto& [id, view] : s.views) {
    // Replicas, inactive objects and views that observe nothing are left out; a view that wrote no
    // values is dropped below as well.
    if (!view || !view->IsMine() || view->observedComponents.empty() || !view->gameObject()->ActiveInHierarchy()) {
      continue;
    }
    NetworkStream stream;
    view->WriteStream(stream);
    if (!stream.Values().empty()) entries.push_back({id, stream.Take()});
  }
  if (!entries.empty()) s.client.SendStreams(entries);
  s.client.Flush();
}

// Only the scene named in PauseForLevelLoad ends the pause: while "Arena" is awaited, a loaded
// "Lobby" changes nothing.
void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  State* s = Peek();
  if (!s || !s->levelLoadPaused || scene.Name() != s->levelLoadScene) return;
  s->levelLoadPaused = false;
  s->client.SetDispatchPaused(false);
}

// The switch, the room and the check are tested here, so callers may call it at will. An exception
// from the check is logged rather than passed up into the client's callback.
void RunLevelCheck() {
  State& s = S();
  if (!s.autoSyncScene || !s.client.InRoom() || !s.levelCheck) return;
  try {
    s.levelCheck();
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("[Rooms] the level check threw: ", e.what()));
  }
}

void Dispatcher::OnConnectedToMaster() {
  State& s = S();
  // A fixed region says nothing about which one is best, so it must not overwrite the stored one.
  if (s.client.Settings().fixedRegion.empty()) engine::PlayerPrefs::SetString(kBestRegionKey, s.client.CloudRegion());
  Each("connected to master", [](auto& t) { t.OnConnectedToMaster(); });
}

void Dispatcher::OnJoinedRoom() {
  // The targets hear of the join before the check runs, so it sees whatever they set up in
  // response.
  Each("joined room", [](auto& t) { t.OnJoinedRoom(); });
  RunLevelCheck();
}

void Dispatcher::OnRoomPropertiesUpdate(const rooms::RoomTable& changed) {
  Each("room properties", [&](auto& t) { t.OnRoomPropertiesUpdate(changed); });
  RunLevelCheck();
}

// A call for an id with no live view is dropped, not kept until the view appears.
void Dispatcher::OnRpc(const rooms::RpcCallMsg& call) {
  NetworkView* view = RoomNetwork::FindView(call.viewId);
  if (!view) return;
  if (view->OwnerActorNr() != call.sender) return;  // only the owner calls on its object
  view->ReceiveRpc(call.method, call.args, {call.sender, call.serverTime, view});
}

void Dispatcher::OnStreams(const rooms::StreamBatchMsg& batch) {
  for (const rooms::StreamEntry& entry : batch.entries) {
    // The view is looked up afresh for each entry, so one that went away while an earlier entry
    // was read is skipped. An entry with the wrong owner does not stop the rest of the batch.
    NetworkView* view = RoomNetwork::FindView(entry.viewId);
    if (!view || view->IsMine() || view->OwnerActorNr() != batch.sender) continue;
    NetworkStream stream(entry.values);
    view->ReadStream(stream, {batch.sender, batch.serverTime, view});
  }
}

}  // namespace

RoomClient& RoomNetwork::Client() { return S().client; }

// Null and repeated targets are ignored, so a target added twice still hears a callback once.
void RoomNetwork::AddCallbackTarget(rooms::RoomClientListener* target) {
  auto& targets = S().dispatcher.targets;
  if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
}

void RoomNetwork::RemoveCallbackTarget(rooms::RoomClientListener* target) {
  if (State* s = Peek()) std::erase(s->dispatcher.targets, target);
}

namespace {

// Starts from the client's present settings, so what is not set here, such as a region fixed
// earlier, carries over.
rooms::ClientSettings SettingsFor(const std::string& gameVersion) {
  const RoomServiceSettings& p = PlatformSettings::Get().rooms;
  rooms::ClientSettings s = S().client.Settings();
  s.host = p.host;
  // Clamped before narrowing to 16 bits: 70000 becomes 65535, where the bare cast would wrap it to
  // 4464.
  s.port = static_cast<std::uint16_t>(std::clamp(p.port, 1, 65535));
  s.appId = p.appId;
  s.gameVersion = gameVersion;
  s.timeoutMs = static_cast<std::uint32_t>(std::clamp(p.timeoutMs, 500, 120000));
  return s;
}

}  // namespace

bool RoomNetwork::ConnectUsingSettings(const std::string& gameVersion) {
  rooms::ClientSettings s = SettingsFor(gameVersion);
  // A region fixed by an earlier ConnectToRegion stays; else the platform settings' one.
  if (s.fixedRegion.empty()) s.fixedRegion = PlatformSettings::Get().rooms.fixedRegion;
  S().client.SetPreferredRegion(engine::PlayerPrefs::GetString(kBestRegionKey, ""));
  return S().client.Connect(s);
}

bool RoomNetwork::ConnectToRegion(const std::string& region, const std::string& gameVersion) {
  rooms::ClientSettings s = SettingsFor(gameVersion);
  s.fixedRegion = region;
  return S().client.Connect(s);
}

void RoomNetwork::Disconnect() { S().client.Disconnect(); }

bool RoomNetwork::ReconnectAndRejoin() { return S().client.ReconnectAndRejoin(); }

// Clears both the stored key and the preference handed to the client by ConnectUsingSettings.
void RoomNetwork::ForgetBestRegion() {
  engine::PlayerPrefs::DeleteKey(kBestRegionKey);
  S().client.SetPreferredRegion("");
}

int RoomNetwork::SerializationRate() { return S().serializationRate; }
void RoomNetwork::SetSerializationRate(int perSecond) { S().serializationRate = std::clamp(perSecond, 1, 60); }

bool RoomNetwork::AutomaticallySyncScene() { return S().autoSyncScene; }

void RoomNetwork::SetAutomaticallySyncScene(bool on) {
  const bool was = S().autoSyncScene;
  S().autoSyncScene = on;
  // Only the change from off to on runs the check; setting it on again does nothing more.
  if (on && !was) RunLevelCheck();
}

// Setting a check does not run it; it waits for the next join, property change or switch-on. An
// empty function turns it off.
void RoomNetwork::SetLevelCheck(std::function<void()> check) { S().levelCheck = std::move(check); }

bool RoomNetwork::IsMessageQueueRunning() { return !S().client.DispatchPaused(); }
void RoomNetwork::SetIsMessageQueueRunning(bool running) { S().client.SetDispatchPaused(!running); }

// The client has one pause switch, shared with SetIsMessageQueueRunning; the flag records that a
// level load turned it.
void RoomNetwork::PauseForLevelLoad(const std::string& sceneName) {
  S().levelLoadPaused = true;
  S().levelLoadScene = sceneName;
  S().client.SetDispatchPaused(true);
}

void RoomNetwork::ResumeAfterLevelLoad() {
  State& s = S();
  // Without this test a failed load would also lift a pause set through
  // SetIsMessageQueueRunning(false).
  if (!s.levelLoadPaused) return;
  s.levelLoadPaused = false;
  s.client.SetDispatchPaused(false);
}

bool RoomNetwork::LevelLoadPaused() { return S().levelLoadPaused; }

void RoomNetwork::SetLevelLoadingOperation(std::shared_ptr<engine::AsyncOperation> operation) {
  S().levelLoadingOperation = std::move(operation);
}

const std::shared_ptr<engine::AsyncOperation>& RoomNetwork::LevelLoadingOperation() {
  return S().levelLoadingOperation;
}

bool RoomNetwork::IsQuitting() { return engine::Application::IsQuitting(); }

// 12345 ms reads as 12.345 s. The 32-bit count cannot pass 4294967.295 s, about 49.7 days, so
// compare times with a wrap in mind.
double RoomNetwork::ServerTime() { return static_cast<double>(ServerTimestamp()) / 1000.0; }
std::uint32_t RoomNetwork::ServerTimestamp() { return S().client.ServerTimeMs(); }

// The id is taken from the client first, so a refused registration has to hand it back or it would
// stay in use.
bool RoomNetwork::AllocateViewID(NetworkView& view) {
  std::int32_t id = 0;
  if (!S().client.AllocateViewId(id)) return false;
  if (!Register(view, id)) {
    S().client.ReleaseViewId(id);
    return false;
  }
  // Set after Register, because Register calls Unregister, which clears this flag along with the
  // view's former id.
  view.allocated_ = true;
  return true;
}

NetworkView* RoomNetwork::FindView(int viewId) {
  State* s = Peek();
  if (!s) return nullptr;
  auto it = s->views.find(viewId);
  if (it == s->views.end()) return nullptr;
  if (!it->second) {
    s->views.erase(it);
    return nullptr;
  }
  return it->second.Get();
}

// The checks come before Unregister, so a refusal leaves the view with the id it had. FindView
// also erases the entry of a destroyed object, which frees that id for a new view.
bool RoomNetwork::Register(NetworkView& view, int viewId) {
  if (viewId <= 0 || rooms::OwnerOfViewId(viewId) == 0) return false;
  State& s = S();
  if (NetworkView* existing = FindView(viewId); existing && existing != &view) return false;
  Unregister(view);
  s.views[viewId] = &view;
  view.viewId_ = viewId;
  return true;
}

void RoomNetwork::Unregister(NetworkView& view) {
  State* s = Peek();
  if (!s || view.viewId_ == 0) return;
  auto it = s->views.find(view.viewId_);
  // The entry goes only if it still points to this view, so another view under the same id keeps
  // its place.
  if (it != s->views.end() && it->second == &view) s->views.erase(it);
  // An id given through SetViewID was not taken from the client's pool and must not be released
  // into it. The id is zeroed last, which makes a second call return early.
  if (view.allocated_) s->client.ReleaseViewId(view.viewId_);
  view.allocated_ = false;
  view.viewId_ = 0;
}

}  // namespace platform
