// The quick-game lobby against the room server: the move to a quick-game region, the
// master's wait and start, the master switch, and the others following the map.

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

using testing::LobbySession;


// The room property "curScn" as a peer sees it; empty while none.
std::string SceneOf(const roomtest::RecordingClient& peer) {
  // A peer outside a room has no properties to read, so it gives the same empty answer as a room
  // without the property.
  const auto* room = peer.client.CurrentRoom();
  if (!room) return {};
  // The property can be missing or hold something other than a string, and get_if gives null for
  // another type. Both come back empty, so callers can pump until the result is non-empty.
  auto it = room->customProperties.find(NetworkConstant::CURRENT_SCENE);
  const std::string* scene = it == room->customProperties.end() ? nullptr : std::get_if<std::string>(&it->second);
  return scene ? *scene : std::string();
}

// The player begins in asia while us and eu are also offered, and must end in us. IsWaiting is
// true in two separate phases, first during the region switch and then as master of the new room,
// so it is checked on both sides of the pump.
TEST(QuickNetworkGameTest, APlayerOutsideTheQuickRegionsMovesToTheFirstOneListedAndOpensARoom) {
  LobbySession s(testing::ServerWithRegions({"asia", "us", "eu"}));
  ASSERT_TRUE(s.Connect("asia"));
  s.quickObject->SetActive(true);
  s.quick->JoinRandomOrCreateRoom();
  EXPECT_TRUE(s.quick->IsWaiting()) << "the region switch runs";
  ASSERT_TRUE(s.Pump([&] { return s.Local().InRoom(); }));
  EXPECT_EQ(s.network->CloudRegion(), "us");
  EXPECT_TRUE(s.engine.HasLog("[MP] ::</color> Connect to region us"));
  EXPECT_TRUE(s.network->IsMasterClient());
  EXPECT_TRUE(s.quick->IsWaiting()) << "the master's wait loop";
  EXPECT_TRUE(s.Local().CurrentRoom()->options.isVisible);
  EXPECT_EQ(s.Local().CurrentRoom()->options.maxPlayers, 4);
}

// The lone master is held past its three-second delay before a peer joins. The start needs both
// the elapsed delay and a second player, and the delay runs in unscaled time, so pausing the game
// does not stretch it.
TEST(QuickNetworkGameTest, AMasterAloneNeverStartsAndTwoStartOnceTheRealTimeWaitIsOver) {
  LobbySession s;
  s.PrepareRides();
  s.quick->startGameDelay = 3.0f;
  ASSERT_TRUE(s.Connect());
  s.quickObject->SetActive(true);
  s.quick->JoinRandomOrCreateRoom();
  ASSERT_TRUE(s.Pump([&] { return s.Local().InRoom(); }));
  ASSERT_TRUE(s.network->IsMasterClient());
  const float began = engine::Time::UnscaledTime();

  // Alone the master never starts, even with the game paused past its wait.
  engine::Time::SetTimeScale(0.0f);
  s.engine.StepSeconds(4.0);
  // Shows that the unscaled clock really passed the delay while the time scale was zero. Without
  // this, a lobby that still waits would say nothing about being alone.
  EXPECT_GE(engine::Time::UnscaledTime(), began + 3.0f);
  EXPECT_TRUE(s.quick->IsWaiting());
  EXPECT_TRUE(s.Local().CurrentRoom()->options.isOpen);

  // A second player: the wait is over, so the game starts at once.
  auto& peer = s.AddPeer("Second");
  ASSERT_TRUE(peer.client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(s.Pump([&] { return !s.quick->IsWaiting(); }));
  engine::Time::SetTimeScale(1.0f);

  // The peer sees the start as a scene property and a closed room. Pumping for both keeps the
  // checks below from running on a half-delivered start.
  ASSERT_TRUE(s.Pump([&] { return !SceneOf(peer).empty() && !peer.client.CurrentRoom()->options.isOpen; }));
  EXPECT_FALSE(peer.client.CurrentRoom()->options.isVisible);
  auto* choices = s.systems->choices;
  ASSERT_NE(choices->MapConfig(), nullptr);
  EXPECT_EQ(SceneOf(peer), choices->MapConfig()->m_sceneName);
  EXPECT_EQ(choices->NetworkGameMode(), NetworkGameMode::QuickGame);
  EXPECT_EQ(choices->PlayersInRoomOnStart(), 2);
  // The lobby clock ran from the lobby's start.
  EXPECT_GE(choices->LastRandomNetworkGameStartDelay(), 4.0f);
  ASSERT_TRUE(s.Pump([&] { return engine::SceneManager::GetActiveScene().Name() == choices->MapConfig()->m_sceneName; }));
}

// With a delay of 1000 seconds only the full room can explain a start. Three players out of four
// keep the wait going and the fourth ends it.
TEST(QuickNetworkGameTest, AFullRoomStartsAtOnce) {
  LobbySession s;
  s.PrepareRides();
  s.quick->startGameDelay = 1000.0f;
  ASSERT_TRUE(s.Connect());
  s.quickObject->SetActive(true);
  s.quick->JoinRandomOrCreateRoom();
  ASSERT_TRUE(s.Pump([&] { return s.Local().InRoom(); }));
  std::vector<roomtest::RecordingClient*> others;
  for (const char* name : {"B", "C"}) {
    others.push_back(&s.AddPeer(name));
    ASSERT_TRUE(others.back()->client.OpJoinRandomOrCreateRoom({}));
  }
  ASSERT_TRUE(s.RoomOf(3));
  s.PumpFor(200);
  EXPECT_TRUE(s.quick->IsWaiting()) << "three players wait";
  others.push_back(&s.AddPeer("D"));
  ASSERT_TRUE(others.back()->client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(s.Pump([&] { return s.network->PlayerCountInRoom() == 4; }));
  // One more frame lets the wait loop see the fourth player before it is checked.
  s.engine.Step(1);
  EXPECT_FALSE(s.quick->IsWaiting());
  EXPECT_EQ(s.systems->choices->PlayersInRoomOnStart(), 4);
}

TEST(QuickNetworkGameTest, ANewMasterWaitsAfreshAndDisablingTheLobbyEndsTheWait) {
  LobbySession s;
  s.PrepareRides();
  s.quick->startGameDelay = 2.0f;
  auto& first = s.AddPeer("First");
  ASSERT_TRUE(first.client.OpJoinRandomOrCreateRoom({}));
  // First has to be inside its room before Second asks for one, so that Second joins it and First
  // is the master. The local player comes last and is therefore still a follower after one
  // departure.
  ASSERT_TRUE(s.Pump([&] { return first.client.InRoom(); }));
  auto& second = s.AddPeer("Second");
  ASSERT_TRUE(second.client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(s.Connect());
  s.quickObject->SetActive(true);
  s.quick->JoinRandomOrCreateRoom();
  ASSERT_TRUE(s.RoomOf(3));
  EXPECT_FALSE(s.network->IsMasterClient());
  EXPECT_FALSE(s.quick->IsWaiting());
  // One subscriber means that the local lobby listens for the master's map. The count falls to
  // zero once the local player is master, because it then starts the map instead of following it.
  EXPECT_EQ(RoomSceneSync::StartLoadLevelSubscribers(), 1);

  // The master leaves; the second player takes over: the local player keeps following.
  ASSERT_TRUE(first.client.OpLeaveRoom(false));
  ASSERT_TRUE(s.Pump([&] { return second.client.IsMasterClient() && s.network->PlayerCountInRoom() == 2; }));
  EXPECT_FALSE(s.quick->IsWaiting());
  EXPECT_EQ(RoomSceneSync::StartLoadLevelSubscribers(), 1);

  // That one leaves too: the local player is master and waits its own delay from now.
  ASSERT_TRUE(second.client.OpLeaveRoom(false));
  ASSERT_TRUE(s.Pump([&] { return s.network->IsMasterClient(); }));
  const float tookOver = engine::Time::UnscaledTime();
  EXPECT_TRUE(s.quick->IsWaiting());
  EXPECT_EQ(RoomSceneSync::StartLoadLevelSubscribers(), 0);
  // The delay counts from the takeover and not from the local player's own join: taking over at 10
  // gives a start time near 12. The tolerance covers the time between the takeover and the reading
  // of the clock.
  EXPECT_NEAR(s.quick->_startMatchTime, tookOver + 2.0f, 0.1f);
  auto& third = s.AddPeer("Third");
  ASSERT_TRUE(third.client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(s.RoomOf(2));
  // Guards the next check. Had the join taken longer than the two seconds, the game could rightly
  // have started with two players.
  ASSERT_LT(engine::Time::UnscaledTime(), tookOver + 2.0f) << "the peer took too long to join";
  EXPECT_TRUE(s.quick->IsWaiting()) << "not before the delay";

  // Disabling the lobby ends its wait; the next master's join starts a new one.
  s.quickObject->SetActive(false);
  EXPECT_FALSE(s.quick->IsWaiting());
  s.PumpFor(300);
  // Starting a game closes the room, so a room that is still open shows that no start followed the
  // disabling.
  EXPECT_TRUE(s.Local().CurrentRoom()->options.isOpen);
}

TEST(QuickNetworkGameTest, AnotherPlayerLoadsTheMapTheMasterStarts) {
  LobbySession s;
  s.PrepareRides();
  auto& host = s.AddPeer("Host");
  ASSERT_TRUE(host.client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(s.Pump([&] { return host.client.InRoom(); }));
  ASSERT_TRUE(s.Connect());
  s.quickObject->SetActive(true);
  s.quick->JoinRandomOrCreateRoom();
  ASSERT_TRUE(s.RoomOf(2));
  ASSERT_FALSE(s.network->IsMasterClient());
  // The host is a bare client without a lobby, so writing the scene property plays the part of its
  // start. That change alone must make the local lobby load the map.
  host.client.OpSetRoomProperties({{NetworkConstant::CURRENT_SCENE, std::string("Highland")}});
  ASSERT_TRUE(s.Pump([] { return engine::SceneManager::GetActiveScene().Name() == "Highland"; }));
  ASSERT_NE(s.systems->choices->MapConfig(), nullptr);
  // The scene name is all that the host sent, so the follower's map config has to be found from
  // it.
  EXPECT_EQ(s.systems->choices->MapConfig()->m_sceneName, "Highland");
  EXPECT_EQ(RoomSceneSync::StartLoadLevelSubscribers(), 0);
}

}  // namespace
}  // namespace multiplayer
