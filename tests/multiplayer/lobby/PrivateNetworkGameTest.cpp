// The private-room panel against the room server: creating a hidden room under a
// code, the ready check behind the start button, the room's rules, joining by code
// (moving region when the code names another), and the codes it refuses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapConfig.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "multiplayer/NetworkConstant.h"
#include "multiplayer/RoomSceneSync.h"
#include "tests/multiplayer/lobby/LobbyTestSession.h"

namespace multiplayer {
namespace {

using platform::rooms::RoomTable;
using testing::LobbySession;


// A property of a room as a client sees it.
const platform::rooms::RoomValue* Property(const RoomTable& table, const char* key) {
  // A missing key gives null, which lets a test tell a property that was never set from one set to
  // false. The pointer leads into the table itself, so it must not be kept across a change to that
  // table.
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}
// False for a null pointer and for a value of another type, as well as for a stored false. A
// negated IsTrue therefore cannot tell an unset property from a cleared one.
bool IsTrue(const platform::rooms::RoomValue* value) {
  const bool* b = value ? std::get_if<bool>(value) : nullptr;
  return b && *b;
}
// Accepts a null player, so it can be polled before the player has turned up in the room.
bool Ready(const platform::rooms::RoomPlayer* player) {
  return player && IsTrue(Property(player->customProperties, NetworkConstant::PLAYER_READY));
}

// The local player creates a room; answers its code.
std::string Create(LobbySession& s) {
  // Activates the panel, starts the creation and waits for it to settle. A failure comes back as
  // an empty string, so callers check the code before they use it.
  s.privateObject->SetActive(true);
  s.room->CreateRoom();
  if (!s.PanelSettled() || !s.Local().InRoom()) return {};
  return s.Local().CurrentRoom()->name;
}

TEST(PrivateNetworkGameTest, TheCreatorGetsAHiddenRoomUnderItsCodeWithRulesAndAStartOnlyWhenAllAreReady) {
  LobbySession s;
  s.PrepareRides();
  s.systems->choices->SetMapConfig(driving::MapConfig::Load("Lakeside"));
  ASSERT_TRUE(s.Connect());
  const std::string code = Create(s);
  // Eight characters: the first two name the region and the rest tell rooms apart. Here the region
  // is 02, the same prefix that leads a joiner to "eu" further down.
  ASSERT_EQ(code.size(), 8u);
  EXPECT_EQ(code.substr(0, 2), "02");
  EXPECT_EQ(s.room->enterCodeText->text(), code);
  EXPECT_EQ(s.room->CreatedCode(), code);
  EXPECT_TRUE(s.Shown(s.room->roomView));
  EXPECT_FALSE(s.Shown(s.room->loader));
  EXPECT_FALSE(s.Shown(s.room->createRetry));
  EXPECT_TRUE(s.room->friendlyFireToggle->gameObject()->ActiveSelf());
  EXPECT_TRUE(s.room->noCrashGameToggle->gameObject()->ActiveSelf());
  EXPECT_FALSE(s.Local().CurrentRoom()->options.isVisible);
  // The test never marks the local player: creating the room does it. Being ready is still not
  // enough for the start button while nobody else is there.
  ASSERT_TRUE(s.Pump([&] { return Ready(s.Local().LocalPlayer()); }));
  EXPECT_FALSE(s.StartShown()) << "alone";

  // Hidden: matchmaking never finds it, the code does.
  auto& stranger = s.AddPeer("Stranger");
  // The private room is the only one on the server so far, so a random join that could see it
  // would land there. The stranger ends up in a room of its own instead.
  ASSERT_TRUE(stranger.client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(s.Pump([&] { return stranger.client.InRoom(); }));
  EXPECT_NE(stranger.client.CurrentRoom()->name, code);
  ASSERT_TRUE(stranger.client.OpLeaveRoom(false));
  ASSERT_TRUE(s.Pump([&] { return !stranger.client.InRoom(); }));
  auto& friend1 = s.AddPeer("Friend");
  ASSERT_TRUE(s.PeerJoins(friend1, code));
  ASSERT_TRUE(s.RoomOf(2));
  EXPECT_FALSE(s.StartShown()) << "the friend has no ready mark yet";
  // An explicit false has to count like the missing mark before it. Nothing visible is expected to
  // change, so the test can only let some time pass and look again.
  friend1.client.OpSetPlayerProperties({{NetworkConstant::PLAYER_READY, false}});
  s.PumpFor(100);
  EXPECT_FALSE(s.StartShown());
  friend1.client.OpSetPlayerProperties({{NetworkConstant::PLAYER_READY, true}});
  ASSERT_TRUE(s.Pump([&] { return s.StartShown(); }));

  // A third player who is not ready yet hides it again.
  auto& friend2 = s.AddPeer("Late");
  ASSERT_TRUE(s.PeerJoins(friend2, code));
  // Two of three players are ready now, and the button needs all of them.
  ASSERT_TRUE(s.Pump([&] { return !s.StartShown(); }));
  friend2.client.OpSetPlayerProperties({{NetworkConstant::PLAYER_READY, true}});
  ASSERT_TRUE(s.Pump([&] { return s.StartShown(); }));

  // The rules: no-crash greys out the collision rule; both reach the room.
  s.room->friendlyFireToggle->SetIsOn(true);
  s.room->EnablePlayerCarsCollision(true);
  s.room->noCrashGameToggle->SetIsOn(true);
  s.room->EnableNoCrashGame(true);
  EXPECT_FALSE(s.room->friendlyFireToggle->Interactable());
  ASSERT_TRUE(s.Pump([&] {
    // Read from the friend's copy of the room, which shows that the rules went through the server.
    // The collision rule stays true there even though its toggle is greyed out.
    const auto& props = friend1.client.CurrentRoom()->customProperties;
    return IsTrue(Property(props, NetworkConstant::NO_CRASH_GAME)) &&
           IsTrue(Property(props, NetworkConstant::PLAYERS_FRIENDLY_FIRE));
  }));
  s.room->noCrashGameToggle->SetIsOn(false);
  s.room->EnableNoCrashGame(false);
  EXPECT_TRUE(s.room->friendlyFireToggle->Interactable());
  ASSERT_TRUE(s.Pump([&] { return !IsTrue(Property(friend1.client.CurrentRoom()->customProperties,
                                                    NetworkConstant::NO_CRASH_GAME)); }));

  // Leaving players refresh the button: with everyone else gone it hides, and a start
  // pressed on the stale button starts nothing.
  ASSERT_TRUE(friend2.client.OpLeaveRoom(false));
  ASSERT_TRUE(s.RoomOf(2));
  // The two who remain are both ready, so a departure alone does not hide the button.
  EXPECT_TRUE(s.StartShown());
  ASSERT_TRUE(friend1.client.OpLeaveRoom(false));
  ASSERT_TRUE(s.RoomOf(1));
  EXPECT_FALSE(s.StartShown());
  // Called directly, past the hidden button. A real start would close the room and write
  // CURRENT_SCENE, so an open room without that property shows that nothing began.
  s.room->StartGame();
  s.PumpFor(100);
  EXPECT_TRUE(s.Local().CurrentRoom()->options.isOpen);
  EXPECT_EQ(Property(s.Local().CurrentRoom()->customProperties, NetworkConstant::CURRENT_SCENE), nullptr);
}

TEST(PrivateNetworkGameTest, StartingLoadsTheChosenMapForTheWholeRoomAndAJoinerFollows) {
  LobbySession s;
  s.PrepareRides();
  s.systems->choices->SetMapConfig(driving::MapConfig::Load("Highland"));
  ASSERT_TRUE(s.Connect());
  const std::string code = Create(s);
  ASSERT_FALSE(code.empty());
  auto& guest = s.AddPeer("Guest");
  ASSERT_TRUE(s.PeerJoins(guest, code));
  guest.client.OpSetPlayerProperties({{NetworkConstant::PLAYER_READY, true}});
  ASSERT_TRUE(s.Pump([&] { return s.StartShown(); }));
  s.room->StartGame();
  // The start is watched from the guest's side: the scene's name and the closed room are awaited
  // together, because both have to arrive before the room counts as started.
  ASSERT_TRUE(s.Pump([&] {
    const auto* scene = Property(guest.client.CurrentRoom()->customProperties, NetworkConstant::CURRENT_SCENE);
    return scene && std::get<std::string>(*scene) == "Highland" && !guest.client.CurrentRoom()->options.isOpen;
  }));
  EXPECT_FALSE(guest.client.CurrentRoom()->options.isVisible);
  auto* choices = s.systems->choices;
  EXPECT_EQ(choices->MapConfig()->m_sceneName, "Highland");
  EXPECT_EQ(choices->NetworkGameMode(), NetworkGameMode::PrivateGame);
  EXPECT_EQ(choices->LastRandomNetworkGameStartDelay(), -1.0f);
  // The count covers the master and the guest, as the room stood at the start.
  EXPECT_EQ(choices->PlayersInRoomOnStart(), 2);
  ASSERT_TRUE(s.Pump([] { return engine::SceneManager::GetActiveScene().Name() == "Highland"; }));
}

TEST(PrivateNetworkGameTest, AJoinerInAnotherRegionMovesToTheCodesRegionJoinsAndFollowsTheMaster) {
  LobbySession s;
  s.PrepareRides();
  auto& host = s.AddPeer("Host", "eu");
  // The host is a raw client that opens the room under a code picked by the test, with the prefix
  // for "eu", while the local player connects to "us".
  ASSERT_TRUE(host.client.OpCreateRoom("02654321", {4, false, true}));
  ASSERT_TRUE(s.Pump([&] { return host.client.InRoom(); }));
  ASSERT_TRUE(s.Connect("us"));
  int disconnects = 0;
  // Subscribed after connecting, so it counts only what joining causes. One disconnect is the
  // expected price of leaving "us" for "eu".
  s.network->Disconnect += [&](DisconnectCause) { ++disconnects; };
  s.privateObject->SetActive(true);
  s.room->ShowJoinRoomView();
  EXPECT_TRUE(s.Shown(s.room->joinRoomView));
  // The spaces around the code must be trimmed before its length and its region are looked at.
  s.room->JoinToRoom("  02654321 ");
  // Checked before another frame is pumped: the loader replaces the code entry within the call
  // itself.
  EXPECT_TRUE(s.Shown(s.room->loader));
  EXPECT_FALSE(s.Shown(s.room->joinRoomView));
  ASSERT_TRUE(s.PanelSettled());
  ASSERT_TRUE(s.Local().InRoom());
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(s.network->CloudRegion(), "eu");
  EXPECT_TRUE(s.Shown(s.room->roomView));
  EXPECT_FALSE(s.Shown(s.room->loader));
  EXPECT_EQ(s.room->enterCodeText->text(), "02654321");
  EXPECT_FALSE(s.room->friendlyFireToggle->gameObject()->ActiveSelf()) << "a joiner never sees the rules";
  EXPECT_FALSE(s.StartShown());
  ASSERT_TRUE(s.Pump([&] { return Ready(host.client.CurrentRoom()->Player(s.Local().LocalActor())); }));
  // The joiner listens for the master's scene exactly once; a second subscription would handle the
  // same change twice.
  EXPECT_EQ(RoomSceneSync::StartLoadLevelSubscribers(), 1);

  // The raw host has no panel to press start on, so it writes the property that a start would
  // write, and the joiner loads the map named there.
  host.client.OpSetRoomProperties({{NetworkConstant::CURRENT_SCENE, std::string("Riverbend")}});
  ASSERT_TRUE(s.Pump([] { return engine::SceneManager::GetActiveScene().Name() == "Riverbend"; }));
  EXPECT_EQ(s.systems->choices->MapConfig()->m_sceneName, "Riverbend");
}

TEST(PrivateNetworkGameTest, AJoinerInTheCodesRegionJoinsWithoutReconnecting) {
  LobbySession s;
  auto& host = s.AddPeer("Host", "eu");
  ASSERT_TRUE(host.client.OpCreateRoom("02111111", {4, false, true}));
  ASSERT_TRUE(s.Pump([&] { return host.client.InRoom(); }));
  ASSERT_TRUE(s.Connect("eu"));
  // Must stay at zero: the code's region is the current one, so the join can use the existing
  // connection.
  int disconnects = 0;
  s.network->Disconnect += [&](DisconnectCause) { ++disconnects; };
  s.privateObject->SetActive(true);
  s.room->JoinToRoom("02111111");
  ASSERT_TRUE(s.PanelSettled());
  EXPECT_TRUE(s.Local().InRoom());
  EXPECT_EQ(disconnects, 0);

  // Closing the panel leaves the room.
  s.room->CloseAndLeaveRoom();
  // Leaving takes a round trip, so the test waits until the host, too, sees itself alone.
  ASSERT_TRUE(s.Pump([&] { return !s.Local().InRoom() && host.client.CurrentRoom()->PlayerCount() == 1; }));
  EXPECT_FALSE(s.Shown(s.room->loader));
}

TEST(PrivateNetworkGameTest, CodesThatNameNoRegionAreRefusedAtOnceWithTheErrorBlinking) {
  LobbySession s;
  ASSERT_TRUE(s.Connect());
  s.privateObject->SetActive(true);
  s.room->ShowJoinRoomView();
  // Too short: nothing happens.
  s.room->JoinToRoom("0212");
  EXPECT_FALSE(s.room->IsBusy());
  EXPECT_TRUE(s.Shown(s.room->joinRoomView));
  EXPECT_FALSE(s.Shown(s.room->loader));

  // All three have the full length, so they get past the check that stopped 0212. The first has a
  // number that names no region, the second has letters, and the third starts with what could be
  // read as a negative number.
  for (const char* code : {"15123456", "AB123456", "-1123456"}) {
    s.room->JoinToRoom(code);
    EXPECT_FALSE(s.room->IsBusy()) << code;
    EXPECT_TRUE(s.Shown(s.room->joinRoomView)) << code;
    EXPECT_FALSE(s.Shown(s.room->loader)) << code;
    // No frame runs between the refusals, so each one has to leave the error shown by itself,
    // whatever the blink before it had reached.
    EXPECT_TRUE(s.Shown(s.room->errorText)) << code << ": the first switch is at once";
  }
  EXPECT_TRUE(s.Local().IsConnectedAndReady());
  EXPECT_FALSE(s.Local().InRoom());

  // The blink: 12 switches, 0.2 s of game time apart, ending as it began.
  int switches = 0;
  bool shown = s.Shown(s.room->errorText);
  const float began = engine::Time::GameTime();
  // The remaining 11 switches end about 2.2 s after the refusal. Watching for 3 s leaves a margin
  // and would also catch extra switches, such as those of an earlier refusal's blink still
  // running.
  while (engine::Time::GameTime() < began + 3.0f) {
    s.engine.Step(1);
    if (s.Shown(s.room->errorText) != shown) {
      shown = !shown;
      ++switches;
    }
  }
  EXPECT_EQ(switches, 11) << "the first of the 12 came with the refusal";
  // The first switch showed the text and 11 more follow; an odd number of changes from shown ends
  // at hidden.
  EXPECT_FALSE(shown);
}

TEST(PrivateNetworkGameTest, GuessedCodesAreRefusedAndAfterTheLimitEvenTheRightOne) {
  auto config = roomtest::InProcessRoomServer::Defaults();
  // Two wrong codes use up the limit, so the third attempt is refused although its code is right.
  // The order of the codes in the loop matters for that.
  config.maxFailedJoins = 2;
  // The block lasts far longer than the three attempts, so it cannot run out before the right code
  // is tried.
  config.failedJoinBlockMs = 60000;
  LobbySession s(std::make_unique<roomtest::InProcessRoomServer>(config));
  // Plain frames: the wrong codes wait out their time-outs.
  s.frameSleepMs = roomtest::Ms(1);
  engine::Engine::SetFrameStep(1.0 / 60.0);
  auto& host = s.AddPeer("Host");
  ASSERT_TRUE(host.client.OpCreateRoom("02777777", {4, false, true}));
  ASSERT_TRUE(s.Pump([&] { return host.client.InRoom(); }));
  ASSERT_TRUE(s.Connect());
  s.privateObject->SetActive(true);
  for (const char* code : {"02000001", "02000002", "02777777"}) {
    s.room->JoinToRoom(code);
    ASSERT_TRUE(s.PanelSettled()) << code;
    EXPECT_FALSE(s.Local().InRoom()) << code;
    EXPECT_TRUE(s.Shown(s.room->joinRoomView)) << code;
  }
  // The logged error number tells this refusal from that of a code without a room; the panel looks
  // the same after both.
  EXPECT_TRUE(s.engine.HasLog(std::to_string(static_cast<int>(platform::rooms::RoomErrorCode::TooManyFailedJoins)) +
                              ":"));
  EXPECT_EQ(host.client.CurrentRoom()->PlayerCount(), 1);
}

TEST(PrivateNetworkGameTest, NoRoomIsCreatedInARegionMissingFromTheList) {
  // The server offers "xx" and accepts the connection, but the region has no number to begin a
  // code with. Creation therefore ends at the retry view, with no room and no code left behind.
  LobbySession s(testing::ServerWithRegions({"xx", "eu"}));
  ASSERT_TRUE(s.Connect("xx"));
  s.privateObject->SetActive(true);
  s.room->CreateRoom();
  ASSERT_TRUE(s.PanelSettled());
  EXPECT_FALSE(s.Local().InRoom());
  EXPECT_TRUE(s.Shown(s.room->createRetry));
  EXPECT_FALSE(s.Shown(s.room->roomView));
  EXPECT_TRUE(s.engine.HasLog("the region xx has no room codes"));
  EXPECT_EQ(s.room->CreatedCode(), "");
}

}  // namespace
}  // namespace multiplayer
