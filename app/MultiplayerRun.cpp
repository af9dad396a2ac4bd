/*
 * Takes a run through the multiplayer menu into a room's ride and ends the program when the room
 * ends that ride. FromMenu is a coroutine that alternates between waiting for a piece of the menu
 * and tapping it; once the room's map is loaded it hands the scene to StartFlow as the
 * destination. Apart from it, a MultiplayerRun object checks at the end of each frame whether the
 * watched ride is over. Failed steps in the menu go through Fail, which logs the reason and quits
 * with code 1.
 */
#include "app/MultiplayerRun.h"

#include <cstdio>

#include "app/MenuPlayer.h"
#include "app/RideSetup.h"
#include "app/StartFlow.h"
#include "driving/maps/MapConfig.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/session/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/lobby/LobbyWaits.h"
#include "multiplayer/lobby/PrivateNetworkGame.h"
#include "platform/network/RoomNetwork.h"

namespace app {

namespace {

using multiplayer::LobbyWaits;
using Mode = MultiplayerChoice::Mode;

bool Ready() {
  multiplayer::NetworkManager* network = framework::GameContext::NetworkManager();
  return network && network->IsConnectedAndReady();
}

template <typename T>
T* Find(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name, true);
  return go ? go->GetComponent<T>() : nullptr;
}

// Asks the program to quit but does not stop the caller, so FromMenu returns together with this
// call.
void Fail(const std::string& why) {
  engine::Debug::LogError("Room run: " + why);
  engine::Application::Quit(1);
}

// A missing panel counts as not busy, which is why the wait after creating a room also asks for
// the panel to be shown.
bool PanelBusy() {
  const auto* room = Find<multiplayer::PrivateNetworkGame>("PrivateRoom");
  return room && room->IsBusy();
}

int PlayersInRoom() {
  const auto* room = platform::RoomNetwork::Client().CurrentRoom();
  return room ? room->PlayerCount() : 0;
}

}  // namespace

MultiplayerRun::MultiplayerRun() {
  // The hook holds this pointer, so the object must stay where it is and the destructor has to
  // take the hook out again.
  hook_ = engine::Engine::AddFrameHook(engine::FramePhase::EndOfFrame, [this] { CheckEnd(); });
}

MultiplayerRun::~MultiplayerRun() { engine::Engine::RemoveFrameHook(hook_); }

std::optional<RoomSummary> MultiplayerRun::Summary() const {
  if (!watch_.Started()) return std::nullopt;
  return watch_.Summary();
}

bool MultiplayerRun::ArrivedOrLate() { return StartFlow::Arrived() || engine::Time::GameTime() > kStartLimitSeconds; }

void MultiplayerRun::CheckEnd() {
  if (!watch_.Started() || !watch_.EndedByRoom()) return;
  const float now = engine::Time::UnscaledTime();
  // The negative start value means no end has been seen yet; the first frame that sees one fixes
  // the time, and the later frames measure from it. Unscaled time keeps the wait the same when
  // game time is slowed or stopped.
  if (endedAt_ < 0.0f) endedAt_ = now;
  const RoomSummary& room = watch_.Summary();
  // An ordinary end quits after 3 seconds. After a lost connection the run waits for the rejoin:
  // back after 1 second it quits at 3, back after 10 it quits at 10, and without a rejoin it quits
  // at 30.
  const bool done = room.end == "Disconnect" ? (room.rejoined && now - endedAt_ >= kResultsSeconds) ||
                                                   now - endedAt_ >= kRejoinSeconds
                                             : now - endedAt_ >= kResultsSeconds;
  if (done) engine::Application::Quit(0);
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after the first wait.
engine::Routine MultiplayerRun::FromMenu(MultiplayerChoice mp, std::string car) {
  engine::Routine mainView =
      LobbyWaits::Until([] { return MenuPlayer::ReachMainView(); }, 60.0f);
  co_await std::move(mainView);
  // A wait also ends when its time is up and does not say so, which is why the condition is tested
  // again here and after the later waits.
  if (!MenuPlayer::IsShownOnTop("MainView")) co_return Fail("the menu did not come up");
  if (!car.empty()) garage::CarSelectionHandler::ApplyCarToSession(car);
  if (auto* toggle = Find<engine::Toggle>("MultiplayerToggle")) toggle->SetIsOn(true);
  if (!MenuPlayer::Tap("PlayButton")) co_return Fail("no play button");

  engine::Routine connected =
      LobbyWaits::Until([] { return MenuPlayer::IsShownOnTop("MultiplayerView") && Ready(); },
                        LobbyWaits::kOperationSeconds * 2.0f);
  co_await std::move(connected);
  if (!Ready()) co_return Fail("the room service does not answer");

  if (mp.mode == Mode::Quick) {
    if (!MenuPlayer::Tap("QuickGameButton")) co_return Fail("no quick game");
  } else if (mp.mode == Mode::Create) {
    if (!MenuPlayer::Tap("CreatePrivateButton")) co_return Fail("no room to create");
    engine::Routine chooser = LobbyWaits::Until([] { return MenuPlayer::IsShownOnTop("MapSelectionView"); }, 10.0f);
    co_await std::move(chooser);
    if (!MenuPlayer::Tap("GoButton")) co_return Fail("no map chooser");
    // The room's map is the one asked for (a developer's choice: owned or not).
    if (economy::GameSession* session = framework::GameContext::GameSession()) {
      session->UserGameDataContainer()->SetMapConfig(driving::MapConfig::Load(mp.map));
    }
    engine::Routine opened = LobbyWaits::Until([] { return MenuPlayer::IsShown("PrivateRoom") && !PanelBusy(); },
                                               LobbyWaits::kOperationSeconds * 3.0f);
    co_await std::move(opened);
    if (!MenuPlayer::IsShown("RoomView")) co_return Fail("the room could not be opened");
    const auto* code = Find<engine::Text>("RoomCodeText");
    std::printf("room code: %s\n", code ? code->text().c_str() : "");
    // Output to a pipe or file is buffered, so without the flush a program waiting for the code to
    // join might not see it while this one waits for players.
    std::fflush(stdout);
    // Collisions first: the no-crash rule greys that switch out.
    if (mp.collide) Find<engine::Toggle>("CollideToggle")->SetIsOn(true);
    if (mp.noCrash) Find<engine::Toggle>("NoCrashToggle")->SetIsOn(true);
    const int players = mp.players;
    engine::Routine full = LobbyWaits::Until(
        [players] { return PlayersInRoom() >= players && MenuPlayer::IsShown("StartButton"); }, kStartLimitSeconds);
    co_await std::move(full);
    if (!MenuPlayer::IsShown("StartButton")) co_return Fail("the room did not fill");
    MenuPlayer::Tap("StartButton");
  } else if (mp.mode == Mode::Join) {
    if (!MenuPlayer::Tap("JoinPrivateButton")) co_return Fail("no room to join");
    engine::Routine entry = LobbyWaits::Until([] { return MenuPlayer::IsShown("JoinRoomView"); }, 10.0f);
    co_await std::move(entry);
    if (auto* field = Find<engine::InputField>("CodeField")) field->SetText(mp.code);
    if (!MenuPlayer::Tap("JoinButton")) co_return Fail("no code entry");
    engine::Routine joined = LobbyWaits::Until([] { return !PanelBusy(); }, LobbyWaits::kOperationSeconds * 4.0f);
    co_await std::move(joined);
    // The room view being up is the sign that the join worked, just as it is for an opened room
    // above.
    if (!MenuPlayer::IsShown("RoomView")) co_return Fail("there is no room with the code " + mp.code);
  }

  // The room's map, once the room loads it.
  engine::Routine loaded = LobbyWaits::Until(
      [] { return RideSetup::IsMap(engine::SceneManager::GetActiveScene().Name()); }, kStartLimitSeconds);
  co_await std::move(loaded);
  const std::string scene = engine::SceneManager::GetActiveScene().Name();
  // If the time ran out on another scene, no destination is set and nothing is logged;
  // ArrivedOrLate then turns true through its time limit.
  if (RideSetup::IsMap(scene)) StartFlow::SetDestination(scene);
}

}  // namespace app
