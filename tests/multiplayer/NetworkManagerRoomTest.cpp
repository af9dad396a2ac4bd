// The network manager in a room of the room server: the room's events, disconnects,
// the race's spawn events and what it accepts of the others' payloads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "multiplayer/NetworkClientSettings.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/Reconnection.h"
#include "multiplayer/replica/MPShare.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "platform/network/NetworkView.h"
#include "platform/network/RoomNetwork.h"
#include "tests/multiplayer/RoomTestSession.h"

namespace multiplayer {
namespace {

using platform::RoomNetwork;
using platform::rooms::Quat;
using platform::rooms::RoomArray;
using platform::rooms::Vec3;
using testing::RoomTestSession;

// Plays two rooms with the same three clients. In the first the local player is a guest and sees
// the role of master pass between others; in the second it is the master and sees the others go
// one by one.
TEST(NetworkManagerRoomTest, MasterSwitchesAndTheLastOtherPlayerLeavingAreRaised) {
  RoomTestSession s;
  ASSERT_TRUE(s.Connect());
  int masterLeft = 0, allLeft = 0;
  s.network->MasterLeftGame += [&] { ++masterLeft; };
  s.network->AllPlayersLeftGame += [&] { ++allLeft; };

  // Not the master: a switch to a third player is raised too.
  auto& first = s.AddPeer("First");
  auto& second = s.AddPeer("Second");
  // The order of joining matters: First creates the room and is its master, Second comes next and
  // the local player last, so the role goes to Second when First leaves.
  ASSERT_TRUE(s.PeerCreates(first, "switch"));
  ASSERT_TRUE(s.PeerJoins(second, "switch"));
  ASSERT_TRUE(s.JoinRoom("switch"));
  ASSERT_TRUE(s.RoomOf(3));
  ASSERT_TRUE(first.client.OpLeaveRoom(false));
  ASSERT_TRUE(s.Pump([&] { return masterLeft == 1; }));
  EXPECT_TRUE(second.client.IsMasterClient());
  EXPECT_FALSE(s.network->IsMasterClient());
  // Second is still in the room, so the local player is not alone.
  EXPECT_EQ(allLeft, 0);

  // The master alone after the last other player left: raised once.
  platform::RoomNetwork::Client().OpLeaveRoom(false);
  // Leaving takes a round trip to the server. The next room can be created once this client is out
  // of the old one and ready again, and the same holds for Second below.
  ASSERT_TRUE(s.Pump([] { return platform::RoomNetwork::Client().IsConnectedAndReady() &&
                                 !platform::RoomNetwork::Client().InRoom(); }));
  second.client.OpLeaveRoom(false);
  ASSERT_TRUE(s.Pump([&] { return second.client.IsConnectedAndReady() && !second.client.InRoom(); }));
  ASSERT_TRUE(s.CreateRoom("alone"));
  ASSERT_TRUE(s.PeerJoins(first, "alone"));
  ASSERT_TRUE(s.PeerJoins(second, "alone"));
  ASSERT_TRUE(s.RoomOf(3));
  first.client.OpLeaveRoom(false);
  // One other player remains, so nothing may be raised. The short pump gives a wrong event the
  // time to arrive before the count is read.
  ASSERT_TRUE(s.RoomOf(2));
  s.PumpFor(50);
  EXPECT_EQ(allLeft, 0);
  // This leave holds the player's place in the room, unlike the one with false, yet it counts as
  // leaving: the master is alone all the same.
  second.client.OpLeaveRoom(true);
  ASSERT_TRUE(s.Pump([&] { return allLeft == 1; }));
  // Pumps on after the first raise to catch a second one for the same departure.
  s.PumpFor(50);
  EXPECT_EQ(allLeft, 1);
}

// Each disconnect reaches the Disconnect event with its cause, but just those the player did not
// ask for go into the statistics. With a Reconnection in the scene, the lost room is entered again
// without a call from the test.
TEST(NetworkManagerRoomTest, DisconnectsAreRaisedWithTheirCauseAndForeignOnesCountedAndRecovered) {
  RoomTestSession s;
  economy::AnalyticsManager::OnStartup();
  std::vector<std::string> counted;
  economy::AnalyticsManager::OnLogEvent += [&](const std::string& name, const economy::FieldTable& fields) {
    // Other analytics events pass through the same hook, so both the event's name and its
    // Disconnect field are checked before a cause is recorded.
    if (name != NetworkManager::kNetworkStatisticsEvent) return;
    if (const auto* cause = fields.Find("Disconnect")) counted.push_back(std::get<std::string>(*cause));
  };
  std::vector<DisconnectCause> causes;
  s.network->Disconnect += [&](DisconnectCause cause) { causes.push_back(cause); };

  // The player's own disconnect: raised, not counted.
  ASSERT_TRUE(s.Connect());
  s.network->DisconnectFromServer();
  ASSERT_TRUE(s.Pump([&] { return !causes.empty(); }));
  EXPECT_EQ(causes.back(), DisconnectCause::DisconnectByClientLogic);
  EXPECT_TRUE(counted.empty());

  // A drop in a room of a scene with Reconnection: raised, counted, and the room rejoined.
  engine::GameObject::Create("reconnection")->AddComponent<Reconnection>();
  // The Reconnection object is created before connecting, so it is present when the drop comes.
  ASSERT_TRUE(s.Connect());
  ASSERT_TRUE(s.CreateRoom("dropped"));
  // Kept for the end: getting the same actor number back shows that the old place was taken up
  // again, where a fresh join would have given a new number.
  const int actor = RoomNetwork::Client().LocalActor();
  s.server->Command("drop dropped " + std::to_string(actor) + " 0");
  // The client learns of the drop by a timeout and not by a message, so this wait and the one for
  // the rejoin get a long limit.
  ASSERT_TRUE(s.Pump([&] { return causes.size() == 2; }, 6000));
  EXPECT_EQ(causes.back(), DisconnectCause::ClientTimeout);
  // One entry exactly: the player's own disconnect from before has not been counted in the
  // meantime.
  ASSERT_EQ(counted, std::vector<std::string>{"ClientTimeout"});
  ASSERT_TRUE(s.Pump([] { return RoomNetwork::Client().InRoom(); }, 6000));
  EXPECT_EQ(RoomNetwork::Client().LocalActor(), actor);
  EXPECT_TRUE(s.network->IsMasterClient());
}

// The spawns are checked from both ends: the local objects that the master gets back, and the
// events the two peers receive for them.
TEST(NetworkManagerRoomTest, TheMasterSpawnsTrafficForEveryPlayerAndEachPlayerItsCar) {
  RoomTestSession s;
  // The templates have to be registered before anything is spawned from them.
  driving::TrafficCarTemplates::Register();
  driving::PlayerCarTemplates::Register();
  ASSERT_TRUE(s.Connect());
  ASSERT_TRUE(s.CreateRoom("spawns"));
  auto& a = s.AddPeer();
  auto& b = s.AddPeer();
  ASSERT_TRUE(s.PeerJoins(a, "spawns"));
  ASSERT_TRUE(s.PeerJoins(b, "spawns"));
  ASSERT_TRUE(s.RoomOf(3));

  const std::vector<driving::Bot*> bots = s.network->SpawnBots(2);
  ASSERT_EQ(bots.size(), 9u);
  std::vector<std::string> names;
  // Nine bots come from the template indices 0 to 2 in three rounds. The name holds the index and,
  // in brackets, the round; the events below carry the index alone.
  for (auto* bot : bots) names.push_back(bot->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"0 (0)", "1 (0)", "2 (0)", "0 (1)", "1 (1)", "2 (1)", "0 (2)", "1 (2)",
                                             "2 (2)"}));
  s.network->SpawnPlayer("rookie", 0.25f, {1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1, 1, 1, 1}, "");
  // Nine traffic events and one car make ten for each peer. The car was spawned last, so its event
  // is the last one in the list.
  ASSERT_TRUE(s.Pump([&] { return a.events.size() == 10 && b.events.size() == 10; }));

  const int local = RoomNetwork::Client().LocalActor();
  std::vector<std::string> indices;
  for (int i = 0; i < 9; ++i) {
    const auto& e = a.events[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.sender, local);
    // The object id itself tells who owns the object, so a peer can check it against the sender.
    EXPECT_EQ(platform::rooms::OwnerOfViewId(std::get<std::int32_t>(e.payload[2])), local);
    indices.push_back(std::get<std::string>(e.payload[3]));
  }
  EXPECT_EQ(indices, (std::vector<std::string>{"0", "1", "2", "0", "1", "2", "0", "1", "2"}));
  // The car is announced at the origin; the stream moves its replicas into place.
  const RoomArray& spawn = a.events.back().payload;
  ASSERT_EQ(spawn.size(), 9u);
  EXPECT_EQ(std::get<Vec3>(spawn[0]), (Vec3{0, 0, 0}));
  EXPECT_EQ(std::get<Quat>(spawn[1]), (Quat{0, 0, 0, 1}));
  EXPECT_EQ(std::get<std::string>(spawn[3]), "rookie");
  EXPECT_FLOAT_EQ(std::get<float>(spawn[4]), 0.25f);
  // A colour is packed with red in the highest byte and alpha in the lowest. For (1, 0.5, 0, 1)
  // that is FF, 7F, 00, FF, as 0.5 * 255 = 127.5 is cut to 127. It travels as a signed 32-bit
  // number, hence the cast before comparing.
  EXPECT_EQ(static_cast<std::uint32_t>(std::get<std::int32_t>(spawn[5])), 0xFF7F00FFu);
  EXPECT_EQ(static_cast<std::uint32_t>(std::get<std::int32_t>(spawn[6])), 0x0000FFFFu);
  EXPECT_TRUE(std::get<std::string>(spawn[8]).empty());
}

// A payload of event 1 as a player sends it, with the car, the object id and the skin given.
RoomArray PlayerSpawn(const std::string& car, std::int32_t viewId, const std::string& skin = "") {
  // The element types count as much as the values, because a payload of the wrong shape is
  // dropped. The colours are therefore cast to std::int32_t explicitly, and the car's name is
  // passed as a std::string.
  return {Vec3{1, 0, 2}, Quat{0, 0, 0, 1}, viewId, car, 0.1f, std::int32_t(0xFF0000FF), std::int32_t(0x00FF00FF),
          std::int32_t(0x0000FFFF), skin};
}

// What a peer sends is checked before an object is made from it: the shape of the payload, the car
// or template it names and whether its object id is already in use. Rejected events leave a log
// line and no object.
TEST(NetworkManagerRoomTest, ReplicasComeOnlyFromCatalogueCarsAndTrafficTemplatesAndEachObjectOnce) {
  RoomTestSession s;
  driving::TrafficCarTemplates::Register();
  ReplicaCarTemplates::Register();
  ASSERT_TRUE(s.Connect());
  auto& peer = s.AddPeer();
  ASSERT_TRUE(s.PeerCreates(peer, "replicas"));
  ASSERT_TRUE(s.JoinRoom("replicas"));
  ASSERT_TRUE(s.RoomOf(2));
  // Object ids are numbered in blocks of 1000 for each actor, so that actor 1 would own 1001 and
  // onwards. The ids here lie in the sender's own block.
  const std::int32_t base = peer.client.LocalActor() * 1000;

  // Players: cars outside the catalogue are dropped; one object id makes one replica.
  for (const char* car : {"nosuchcar", "../Cars/rookie", "Cars/rookie", ""}) {
    // The bad names share one object id, so a single missing view further down shows that none was
    // accepted. A path that ends in the name of a real car is refused like an unknown one.
    peer.client.OpRaiseEvent(1, PlayerSpawn(car, base + 1), true);
  }
  peer.client.OpRaiseEvent(1, {Vec3{}, Quat{}, base + 1}, true);  // short
  peer.client.OpRaiseEvent(1, PlayerSpawn("rookie", base + 2), true);
  // A repeat of the spawn just sent, as a replay would bring it. The id is taken by then, so no
  // second car appears.
  peer.client.OpRaiseEvent(1, PlayerSpawn("rookie", base + 2), true);
  // Bots: only indices of the traffic templates.
  for (const char* index : {"20", "-1", "3x", " 3", "", "0003"}) {
    // The index has to be written exactly as the templates number it. Besides values out of range,
    // trailing letters, a leading space and leading zeros are refused, so "0003" does not pass for
    // 3.
    peer.client.OpRaiseEvent(2, {Vec3{100, 0, 100}, Quat{0, 0, 0, 1}, base + 10, std::string(index)}, true);
  }
  // The valid bot is sent last on purpose: once its view exists, the events raised before it have
  // been handled too.
  peer.client.OpRaiseEvent(2, {Vec3{100, 0, 100}, Quat{0, 0, 0, 1}, base + 11, std::string("3")}, true);
  ASSERT_TRUE(s.Pump([&] { return RoomNetwork::FindView(base + 11) != nullptr; }));
  s.PumpFor(50);

  EXPECT_EQ(RoomNetwork::FindView(base + 1), nullptr);
  EXPECT_EQ(RoomNetwork::FindView(base + 10), nullptr);
  platform::NetworkView* car = RoomNetwork::FindView(base + 2);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Name(), "rookie");
  // One for the car and one for the bot; a repeated car would make it three.
  EXPECT_EQ(engine::Object::FindObjectsOfType<MPShare>().size(), 2u);
  // The replica knows its owner's player number and stands where the spawn put it.
  MPShare* share = car->GetComponent<MPShare>();
  EXPECT_TRUE(share->remote);
  EXPECT_EQ(share->roomPlayerOrder, peer.Number());
  EXPECT_EQ(car->transform()->Position(), engine::Vector3(1, 0, 2));
  EXPECT_TRUE(s.engine.HasLog("names a car outside the catalogue; dropped"));
  EXPECT_TRUE(s.engine.HasLog("names no traffic template; dropped"));
  EXPECT_TRUE(s.engine.HasLog("has the wrong shape; dropped"));
}

// The number of players present is not a usable array size, since a player's number does not move
// up when another drops out.
TEST(NetworkManagerRoomTest, ArraysByPlayerNumberHoldTheNumberOfAnAbsentPlayer) {
  RoomTestSession s;
  ASSERT_TRUE(s.Connect());
  ASSERT_TRUE(s.CreateRoom("slots"));
  auto& away = s.AddPeer();
  auto& stays = s.AddPeer();
  ASSERT_TRUE(s.PeerJoins(away, "slots"));
  ASSERT_TRUE(s.PeerJoins(stays, "slots"));
  ASSERT_TRUE(s.RoomOf(3));
  // Numbers start at 0 for the creator, so the third player in has number 2.
  EXPECT_EQ(stays.Number(), 2);
  // Player 1 drops out for a while: two players, but number 2 still needs its slot.
  away.client.OpLeaveRoom(true);
  ASSERT_TRUE(s.RoomOf(2));
  EXPECT_EQ(s.network->PlayerCountInRoom(), 2);
  // Two players are present, but the highest number is 2, so arrays need 2 + 1 = 3 slots. Sized by
  // the player count, index 2 would lie past the end.
  EXPECT_EQ(s.network->PlayerNumberSlots(), 3);
  EXPECT_EQ(s.network->PlayerNumberOf(stays.client.LocalActor()), 2);
}

// Game and room server hold these values in separate places. Whoever changes one has to change the
// other with it, and this test fails until both agree.
TEST(NetworkManagerRoomTest, TheGameAndTheRoomServerShipTheSameApplicationAndVersion) {
  // The engine is set up first, before the platform settings are read.
  engine::test::TestEngine t;
  EXPECT_EQ(platform::PlatformSettings::Get().rooms.appId, roomserver::RoomServerConfig::kDefaultAppId);
  EXPECT_EQ(NetworkClientSettings::GameVersion(), roomserver::RoomServerConfig::kDefaultGameVersion);
}

TEST(NetworkManagerRoomTest, TheApplicationsPlayersAndRoomsAreCountedWhileConnected) {
  RoomTestSession s;
  auto& peer = s.AddPeer();
  ASSERT_TRUE(s.PeerCreates(peer, "counted"));
  // The peer is already in a room, yet the count is 0: without a connection the manager has no
  // figures from the server.
  EXPECT_EQ(s.network->GetPlayerCountOnMasterServer(), 0);
  ASSERT_TRUE(s.Connect());
  // The figures arrive some time after connecting, so the test waits for them. The two are the
  // peer in its room and the local player, who is in none.
  ASSERT_TRUE(s.Pump([&] { return s.network->GetPlayerCountOnMasterServer() == 2; }));
  EXPECT_EQ(s.network->GetRoomCountOnMasterServer(), 1);
}

}  // namespace
}  // namespace multiplayer
