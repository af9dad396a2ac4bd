/*
 * Plays whole matches of requests and answers between a room server and recording clients,
 * covering handshake, matchmaking, master handover, event caching, rejoining, kicks and refusals.
 * A client call only starts a request; its outcome shows up in the recorded lists or the client's
 * room view while the clients are pumped, so steps that depend on an answer wait with PumpUntil.
 * Where nothing should happen there is no answer to wait for, and PumpFor gives an unwanted
 * message time to arrive. Failure lists keep growing, so a later wait either counts entries or
 * clears the list first. The scenario tests run once per server kind, each with its own server.
 */
#include "tools/roomserver/RoomServer.h"

#include <gtest/gtest.h>

#include <enet/enet.h>

#include <cmath>
#include <limits>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/WireWriter.h"
#include "tests/support/RoomTestServers.h"

namespace roomserver {
namespace {

using platform::rooms::DisconnectCause;
using platform::rooms::RoomArray;
using platform::rooms::RoomErrorCode;
using platform::rooms::RoomOptions;
using platform::rooms::RoomTable;
using roomtest::InProcessRoomServer;
using roomtest::ServerKind;
using roomtest::Ms;
using roomtest::PumpFor;
using roomtest::PumpUntil;
using roomtest::RecordingClient;
using roomtest::Settings;

// Connects and waits until ready.
bool Ready(RecordingClient& c, std::uint16_t port, const std::string& region = "eu") {
  // Connect only begins the handshake, so readiness is reached, or given up on, inside the pump.
  // An empty region means no fixed one, and the client then chooses by ping.
  c.client.Connect(Settings(port, region));
  return PumpUntil({&c.client}, [&] { return c.client.IsConnectedAndReady(); });
}

// Stops waiting as soon as the join succeeds or a failure is on record, so a refusal does not use
// up the whole time limit. The second InRoom check turns that early stop into false. Call it with
// an empty failure list: an old entry could end the wait before the new request is answered.
bool InRoom(RecordingClient& c) {
  return PumpUntil({&c.client}, [&] { return c.client.InRoom() || !c.failures.empty(); }) && c.client.InRoom();
}

TEST(RoomServerTest, HandshakeRefusesAnotherAppOrVersionAndPicksTheBestRegion) {
  // The number beside each region acts as a floor for its ping. "us" has the lowest and stands
  // second, so a client that simply took the first entry would be caught.
  RoomServerConfig config = InProcessRoomServer::Defaults();
  config.regions = {{"eu", 60}, {"us", 0}, {"asia", 120}};
  InProcessRoomServer server(config);
  ASSERT_TRUE(server.Started());

  struct Case {
    const char* appId;
    const char* version;
    const char* region;
    DisconnectCause cause;
  };
  // Each case spoils one field and keeps the other two valid, so the cause can only come from that
  // field. The region case also shows that app and version pass, since it is not refused as an
  // authentication error.
  for (const Case& k : {Case{"other-game", "1.0", "eu", DisconnectCause::InvalidAuthentication},
                        Case{RoomServerConfig::kDefaultAppId, "0.9", "eu", DisconnectCause::InvalidAuthentication},
                        Case{RoomServerConfig::kDefaultAppId, "1.0", "mars", DisconnectCause::InvalidRegion}}) {
    RecordingClient c;
    auto s = Settings(server.Port(), k.region);
    s.appId = k.appId;
    s.gameVersion = k.version;
    c.client.Connect(s);
    ASSERT_TRUE(PumpUntil({&c.client}, [&] { return !c.disconnects.empty(); })) << k.appId << " " << k.version;
    EXPECT_EQ(c.disconnects.front(), k.cause);
    // The refusal has to come before the client ever reports itself connected to the master.
    EXPECT_EQ(c.connectedToMaster, 0);
  }

  // No fixed region: the lowest measured ping wins.
  RecordingClient best;
  ASSERT_TRUE(Ready(best, server.Port(), ""));
  EXPECT_EQ(best.client.CloudRegion(), "us");
  EXPECT_EQ(best.client.EnabledRegions(), (std::vector<std::string>{"eu", "us", "asia"}));
  // Only a lower bound is possible, as the real round trip comes on top of the configured 120.
  EXPECT_GE(best.client.RegionPings().at("asia"), 120);

  // The clock: the server's time, answered in pings, grows with the wall clock.
  const std::uint32_t t0 = best.client.ServerTimeMs();
  PumpFor({&best.client}, 300);
  const std::uint32_t t1 = best.client.ServerTimeMs();
  // The unsigned difference stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x0000011C
  // it is still 300. The bounds are wide because pumping for 300 ms never takes exactly that long.
  EXPECT_GE(t1 - t0, static_cast<std::uint32_t>(Ms(250)));
  EXPECT_LE(t1 - t0, static_cast<std::uint32_t>(Ms(1000)));
}

TEST(RoomServerTest, MatchmakingFillsTheFullestRoomAndRefusesWithCodes) {
  InProcessRoomServer server;
  ASSERT_TRUE(server.Started());
  RecordingClient a, b, c, d, e;
  for (auto* p : {&a, &b, &c, &d, &e}) ASSERT_TRUE(Ready(*p, server.Port()));

  // Two visible rooms, one with two players: a random join goes to that one.
  ASSERT_TRUE(a.client.OpCreateRoom("big", {4, true, true}));
  ASSERT_TRUE(InRoom(a));
  ASSERT_TRUE(b.client.OpJoinRoom("big"));
  ASSERT_TRUE(InRoom(b));
  ASSERT_TRUE(c.client.OpCreateRoom("small", {4, true, true}));
  ASSERT_TRUE(InRoom(c));
  // The choice is between "big" with two of four places taken and "small" with one. Being in a
  // room proves little here, since the call may also create one; the name check below decides.
  ASSERT_TRUE(d.client.OpJoinRandomOrCreateRoom({4, true, true}));
  ASSERT_TRUE(InRoom(d));
  EXPECT_EQ(d.client.CurrentRoom()->name, "big");

  // Create by name refuses a duplicate; join by name refuses a missing room.
  ASSERT_TRUE(e.client.OpCreateRoom("big", {}));
  ASSERT_TRUE(PumpUntil({&e.client}, [&] { return !e.failures.empty(); }));
  EXPECT_EQ(e.failures.back(), RoomErrorCode::RoomExists);
  ASSERT_TRUE(e.client.OpJoinRoom("nowhere"));
  // The RoomExists entry is still in the list, so the wait is for a second one. Waiting for a
  // non-empty list would end at once and read the old code.
  ASSERT_TRUE(PumpUntil({&e.client}, [&] { return e.failures.size() == 2; }));
  EXPECT_EQ(e.failures.back(), RoomErrorCode::RoomMissing);

  // A hidden room is not matched at random but joins by name; closed and full ones refuse.
  RecordingClient host, guest, late;
  for (auto* p : {&host, &guest, &late}) ASSERT_TRUE(Ready(*p, server.Port()));
  // Two places, hidden, open. Host and guest fill it, so the third client's join by name fails on
  // capacity alone.
  ASSERT_TRUE(host.client.OpCreateRoom("020123", {2, false, true}));
  ASSERT_TRUE(InRoom(host));
  ASSERT_TRUE(guest.client.OpJoinRoom("020123"));
  ASSERT_TRUE(InRoom(guest));
  ASSERT_TRUE(late.client.OpJoinRoom("020123"));
  ASSERT_TRUE(PumpUntil({&late.client}, [&] { return !late.failures.empty(); }));
  EXPECT_EQ(late.failures.back(), RoomErrorCode::RoomFull);
  // Frees a place before the room is closed. Otherwise the room would be full and closed at once,
  // and the last refusal would not show which rule applied.
  ASSERT_TRUE(guest.client.OpLeaveRoom(false));
  ASSERT_TRUE(PumpUntil({&guest.client, &host.client}, [&] { return host.client.CurrentRoom()->PlayerCount() == 1; }));
  ASSERT_TRUE(host.client.OpSetRoomFlags(std::nullopt, false));
  // Requests from two different clients have no fixed order between them, so the closing must be
  // visible to the host before the late client asks again.
  ASSERT_TRUE(PumpUntil({&host.client}, [&] { return !host.client.CurrentRoom()->options.isOpen; }));
  ASSERT_TRUE(late.client.OpJoinRoom("020123"));
  ASSERT_TRUE(PumpUntil({&late.client}, [&] { return late.failures.size() == 2; }));
  EXPECT_EQ(late.failures.back(), RoomErrorCode::RoomClosed);

  // At most four players, whatever a creator asks for.
  RecordingClient greedy;
  ASSERT_TRUE(Ready(greedy, server.Port()));
  ASSERT_TRUE(greedy.client.OpCreateRoom("huge", {12, true, true}));
  ASSERT_TRUE(InRoom(greedy));
  // The request for 12 is not refused: the room is created and its limit cut to 4.
  EXPECT_EQ(greedy.client.CurrentRoom()->options.maxPlayers, 4);
}

// Five wrong names in a row use up the allowance, and the sixth attempt is turned down although
// its room exists, is open and has space.
TEST(RoomServerTest, FailedJoinsByNameAreRateLimited) {
  InProcessRoomServer server;
  ASSERT_TRUE(server.Started());
  RecordingClient host, guesser;
  ASSERT_TRUE(Ready(host, server.Port()));
  ASSERT_TRUE(Ready(guesser, server.Port()));
  ASSERT_TRUE(host.client.OpCreateRoom("021042", {4, false, true}));
  ASSERT_TRUE(InRoom(host));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(guesser.client.OpJoinRoom("0200" + std::to_string(i)));
    // Each miss is answered before the next is sent, so after round i the list holds exactly i + 1
    // failures.
    ASSERT_TRUE(PumpUntil({&guesser.client}, [&] { return guesser.failures.size() == static_cast<std::size_t>(i + 1); }));
  }
  // Blocked now, even for the right code.
  ASSERT_TRUE(guesser.client.OpJoinRoom("021042"));
  // Five misses plus the blocked attempt make six entries.
  ASSERT_TRUE(PumpUntil({&guesser.client}, [&] { return guesser.failures.size() == 6; }));
  EXPECT_EQ(guesser.failures.back(), RoomErrorCode::TooManyFailedJoins);
  EXPECT_FALSE(guesser.client.InRoom());
}

// The same scenarios against the server in this process and against the roomserver program.
class RoomServerScenarioTest : public ::testing::TestWithParam<ServerKind> {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the scenarios may rely on a
  // started server.
  void SetUp() override {
    server_ = roomtest::MakeServer(GetParam());
    ASSERT_TRUE(server_->Started());
  }
  roomtest::TestRoomServer& server() { return *server_; }

 private:
  // Belongs to the fixture and so outlives the test body: clients declared in a test are destroyed
  // before the server they talk to.
  std::unique_ptr<roomtest::TestRoomServer> server_;
};

INSTANTIATE_TEST_SUITE_P(Servers, RoomServerScenarioTest, ::testing::Values(ServerKind::InProcess, ServerKind::Process),
                         [](const auto& info) { return roomtest::ServerKindName(info.param); });

// Follows player numbers and the master role through three departures: for good while open, into
// inactivity, and for good once closed.
TEST_P(RoomServerScenarioTest, MasterSwitchesToTheLowestActiveActorAndNumbersStayDenseWhileOpen) {
  RecordingClient a, b, c, d;
  for (auto* p : {&a, &b, &c, &d}) ASSERT_TRUE(Ready(*p, server().Port()));
  ASSERT_TRUE(a.client.OpCreateRoom("race", {4, true, true}));
  ASSERT_TRUE(InRoom(a));
  for (auto* p : {&b, &c, &d}) {
    ASSERT_TRUE(p->client.OpJoinRoom("race"));
    ASSERT_TRUE(InRoom(*p));
  }
  // Clients stay in this list after leaving, so that their outgoing leave and anything still
  // arriving is processed too.
  const std::vector<platform::rooms::RoomClient*> all = {&a.client, &b.client, &c.client, &d.client};
  ASSERT_TRUE(PumpUntil(all, [&] { return a.client.CurrentRoom()->PlayerCount() == 4; }));
  EXPECT_TRUE(a.client.IsMasterClient());
  EXPECT_EQ((std::vector<int>{a.Number(), b.Number(), c.Number(), d.Number()}), (std::vector<int>{0, 1, 2, 3}));

  // Player 1 leaves for good while the room is open: the numbers close up.
  ASSERT_TRUE(b.client.OpLeaveRoom(false));
  // With 1 gone, c moves from 2 to 1 and d from 3 to 2, while a keeps 0.
  ASSERT_TRUE(PumpUntil(all, [&] { return c.Number() == 1 && d.Number() == 2; }));
  EXPECT_EQ(a.Number(), 0);

  // The master drops into inactivity: the lowest active actor takes over, everyone hears it.
  ASSERT_TRUE(a.client.OpLeaveRoom(true));
  // The news reaches each client separately, so c knowing it is master does not mean d has heard;
  // the wait covers both.
  ASSERT_TRUE(PumpUntil(all, [&] { return c.client.IsMasterClient() && !d.masters.empty(); }));
  EXPECT_EQ(d.masters.back(), c.client.LocalActor());
  EXPECT_FALSE(d.client.IsMasterClient());

  // Closed: numbers are fixed even when someone leaves for good.
  ASSERT_TRUE(c.client.OpSetRoomFlags(false, false));
  ASSERT_TRUE(PumpUntil(all, [&] { return !d.client.CurrentRoom()->options.isOpen; }));
  ASSERT_TRUE(c.client.OpLeaveRoom(false));
  ASSERT_TRUE(PumpUntil(all, [&] { return d.client.IsMasterClient(); }));
  // In an open room c's leaving would move d from 2 to 1. The pause lets such a renumbering arrive
  // before the check that it did not.
  PumpFor(all, 100);
  EXPECT_EQ(d.Number(), 2);
}

// Three players in the room "race", a the master.
struct Race {
  // Records success in ok instead of asserting, because GoogleTest's fatal assertions cannot be
  // used in a constructor; callers must check it. The && chain skips the remaining steps after the
  // first failure. Joining one at a time fixes the numbers: a 0, b 1, c 2.
  explicit Race(std::uint16_t port) {
    for (auto* p : {&a, &b, &c}) ok = ok && Ready(*p, port);
    ok = ok && a.client.OpCreateRoom("race", {4, true, true}) && InRoom(a);
    for (auto* p : {&b, &c}) ok = ok && p->client.OpJoinRoom("race") && InRoom(*p);
    ok = ok && PumpUntil(All(), [&] { return a.client.CurrentRoom()->PlayerCount() == 3 &&
                                             c.client.CurrentRoom()->PlayerCount() == 3; });
  }
  std::vector<platform::rooms::RoomClient*> All() { return {&a.client, &b.client, &c.client}; }
  RecordingClient a, b, c;
  bool ok = true;
};

TEST_P(RoomServerScenarioTest, EventCacheReplaysToJoinersAndLeavesWithItsSender) {
  // The this-> is needed: the new variable hides the method of the same name within its own
  // initializer.
  auto& server = this->server();
  Race race(server.Port());
  ASSERT_TRUE(race.ok);
  const int aActor = race.a.client.LocalActor();
  ASSERT_TRUE(race.a.client.OpRaiseEvent(3, {10.0f, true}, true));
  ASSERT_TRUE(race.b.client.OpRaiseEvent(7, {std::string("kept")}, true));
  ASSERT_TRUE(race.a.client.OpRaiseEvent(8, {std::string("not kept")}, false));
  ASSERT_TRUE(race.a.client.OpRaiseEvent(3, {20.0f, false}, true));
  // Senders do not hear themselves: c gets all four events, a only b's single one.
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return race.c.events.size() == 4 && race.a.events.size() == 1; }));
  // Live events carry the sender the server saw, its clock and a growing sequence.
  EXPECT_EQ(race.c.events[0].sender, aActor);
  EXPECT_FALSE(race.c.events[0].fromCache);
  EXPECT_LT(race.c.events[0].sequence, race.c.events[3].sequence);
  EXPECT_TRUE(race.a.events.size() == 1);  // b's event only: nobody hears its own

  // b leaves for good: its cached event goes with it.
  ASSERT_TRUE(race.b.client.OpLeaveRoom(false));
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return race.a.client.CurrentRoom()->PlayerCount() == 2; }));

  RecordingClient late;
  ASSERT_TRUE(Ready(late, server.Port()));
  ASSERT_TRUE(late.client.OpJoinRoom("race"));
  ASSERT_TRUE(InRoom(late));
  // Of the four events two are left: code 8 was not cached and code 7 went with b. Both code 3
  // events stay, so a second event with the same code does not replace the first.
  ASSERT_TRUE(PumpUntil({&late.client}, [&] { return late.events.size() == 2; }));
  // Reaching two does not rule out a third, so pump a little longer and count again.
  PumpFor({&late.client}, 50);
  ASSERT_EQ(late.events.size(), 2u);
  for (const auto& e : late.events) {
    EXPECT_TRUE(e.fromCache);
    EXPECT_EQ(e.code, 3);
    EXPECT_EQ(e.sender, aActor);
  }
  // The replay keeps the sending order: 10 first, then 20.
  EXPECT_EQ(std::get<float>(late.events[1].payload[0]), 20.0f);
}

TEST_P(RoomServerScenarioTest, ADroppedActorRejoinsWithItsNumberAndPropertiesAndGetsTheOthersCache) {
  auto& server = this->server();
  Race race(server.Port());
  ASSERT_TRUE(race.ok);
  const int bActor = race.b.client.LocalActor();
  const int bNumber = race.b.Number();
  ASSERT_TRUE(race.b.client.OpSetPlayerProperties({{"pr", true}}));
  // Object ids are built from the owner's actor number: actor 2 gives 2001.
  ASSERT_TRUE(race.a.client.OpRaiseEvent(1, {0.0f, 5, race.a.client.LocalActor() * 1000 + 1}, true));
  ASSERT_TRUE(race.b.client.OpRaiseEvent(1, {0.0f, 5, bActor * 1000 + 1}, true));
  // Both spawns and the property must have reached the others before the link drops, or the rejoin
  // would have nothing certain to restore.
  ASSERT_TRUE(PumpUntil(race.All(), [&] {
    const auto* p = race.c.client.CurrentRoom()->Player(bActor);
    return race.b.events.size() == 1 && race.c.events.size() == 2 && p && p->customProperties.count("pr");
  }));

  // The link drops for a second: b's client notices the silence; the others see b inactive.
  server.Command("drop race " + std::to_string(bActor) + " 1");
  // Nobody tells b about the drop; its client must run into its own timeout, hence the longer
  // limit.
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return !race.b.disconnects.empty(); }, 5000));
  EXPECT_EQ(race.b.disconnects.front(), DisconnectCause::ClientTimeout);
  const auto* seen = race.c.client.CurrentRoom()->Player(bActor);
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(seen->isInactive);
  // PlayerCount leaves out inactive players, so it falls from 3 to 2 although b's entry can still
  // be looked up.
  EXPECT_EQ(race.c.client.CurrentRoom()->PlayerCount(), 2);

  // Back (retrying while the server still refuses): the same actor, number and properties.
  race.b.events.clear();
  ASSERT_TRUE(PumpUntil(race.All(), [&] {
    // Tries again only from the Disconnected state, so an attempt in progress is not disturbed,
    // and a refused one is followed by the next.
    if (race.b.client.State() == platform::rooms::ClientState::Disconnected) race.b.client.ReconnectAndRejoin();
    return race.b.client.InRoom();
  }, 8000));
  EXPECT_EQ(race.b.client.LocalActor(), bActor);
  EXPECT_EQ(race.b.Number(), bNumber);
  EXPECT_EQ(std::get<bool>(race.b.client.LocalPlayer()->customProperties.at("pr")), true);
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return race.b.events.size() == 1 && !race.c.entered.empty(); }));
  PumpFor(race.All(), 50);
  ASSERT_EQ(race.b.events.size(), 1u);  // a's cached spawn, not its own
  EXPECT_EQ(race.b.events[0].sender, race.a.client.LocalActor());
  EXPECT_TRUE(race.a.client.IsMasterClient());
  EXPECT_FALSE(race.c.client.CurrentRoom()->Player(bActor)->isInactive);
}

TEST(RoomServerTest, KickRemovesForGoodAndShutdownDisconnectsEveryone) {
  InProcessRoomServer server;
  ASSERT_TRUE(server.Started());
  Race race(server.Port());
  ASSERT_TRUE(race.ok);
  const int cActor = race.c.client.LocalActor();
  server.Command("kick race " + std::to_string(cActor));
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return !race.c.disconnects.empty() && !race.a.left.empty(); }));
  EXPECT_EQ(race.c.disconnects.front(), DisconnectCause::DisconnectByServerLogic);
  // No entry at all, in contrast to a dropped player, who stays listed as inactive.
  EXPECT_EQ(race.a.client.CurrentRoom()->Player(cActor), nullptr);
  // Kicked means gone: a rejoin finds no place.
  race.c.client.ReconnectAndRejoin();
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return !race.c.failures.empty(); }));
  EXPECT_EQ(race.c.failures.back(), RoomErrorCode::NoRejoinSlot);

  server.Command("shutdown");
  ASSERT_TRUE(PumpUntil(race.All(), [&] { return !race.a.disconnects.empty() && !race.b.disconnects.empty(); }));
  EXPECT_EQ(race.a.disconnects.front(), DisconnectCause::DisconnectByServerReasonUnknown);
}

// Sends raw bytes over its own ENet connection, as a broken or hostile client might.
class RawPeer {
 public:
  explicit RawPeer(std::uint16_t port) {
    platform::rooms::EnetLibrary::Start();
    // With no address this is a client-side host: one peer, two channels, no bandwidth limits.
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
    ENetEvent e;
    // At most 100 waits of 20 ms, about two seconds. A failed connection leaves connected_ false
    // for the test to check.
    for (int i = 0; i < 100 && !connected_; ++i) {
      if (enet_host_service(host_, &e, 20) > 0 && e.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
    }
  }
  ~RawPeer() {
    // Drops the connection without telling the server. It must come before the host is destroyed,
    // because the peer's memory belongs to the host.
    enet_peer_reset(peer_);
    enet_host_destroy(host_);
  }
  bool Connected() const { return connected_; }
  void Send(const std::vector<std::uint8_t>& bytes) {
    // The packet takes its own copy of the bytes. The flush sends it at once instead of at the
    // next service call.
    enet_peer_send(peer_, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
  }
  // True when the server ended the connection within the time.
  bool Disconnected(int ms) {
    ENetEvent e;
    // Each round waits up to 10 ms, so 2000 gives 200 rounds and a value below 10 gives none.
    // Received packets belong to the receiver and must be destroyed here.
    for (int i = 0; i < ms / 10; ++i) {
      while (enet_host_service(host_, &e, 10) > 0) {
        if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        if (e.type == ENET_EVENT_TYPE_DISCONNECT) return true;
      }
    }
    return false;
  }

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
};

TEST_P(RoomServerScenarioTest, HostileClientIsRefusedEveryForbiddenActionAndTheOthersAreUnaffected) {
  auto& server = this->server();
  Race race(server.Port());
  ASSERT_TRUE(race.ok);
  RecordingClient& master = race.a;
  RecordingClient& hostile = race.c;
  RecordingClient& peer = race.b;
  const int hostileActor = hostile.client.LocalActor();
  const int peerActor = peer.client.LocalActor();
  // Ids follow the owner's actor number: with actors 2 and 3 the foreign id is 2001 and the own
  // one 3001.
  const std::int32_t foreignId = peerActor * 1000 + 1;
  const std::int32_t ownId = hostileActor * 1000 + 1;
  const float nan = std::numeric_limits<float>::quiet_NaN();

  struct Attempt {
    const char* what;
    // Must return true: the client passes the request on unchecked, so that the refusal comes from
    // the server.
    std::function<bool()> send;
    RoomErrorCode expected;
  };
  // Each entry is meant to break a single rule. The bot spawn uses the sender's own id, so only
  // the missing master role can be at fault, and the reserved code has an empty payload, so only
  // the code can.
  const std::vector<Attempt> attempts = {
      {"room property", [&] { return hostile.client.OpSetRoomProperties({{"pFF", true}}); }, RoomErrorCode::NotMaster},
      {"scene property", [&] { return hostile.client.OpSetRoomProperties({{"curScn", std::string("x")}}); },
       RoomErrorCode::NotMaster},
      {"close the room", [&] { return hostile.client.OpSetRoomFlags(false, false); }, RoomErrorCode::NotMaster},
      {"spawn a bot", [&] { return hostile.client.OpRaiseEvent(2, {0.0f, 1, ownId, std::string("0")}, true); },
       RoomErrorCode::NotMaster},
      {"place players", [&] { return hostile.client.OpRaiseEvent(3, {0.0f, false}, true); }, RoomErrorCode::NotMaster},
      {"foreign object id", [&] { return hostile.client.OpRaiseEvent(1, {0.0f, 1, foreignId}, true); },
       RoomErrorCode::NotOwner},
      {"spawn without an id", [&] { return hostile.client.OpRaiseEvent(1, {std::string("x")}, true); },
       RoomErrorCode::BadPayload},
      {"another's stream", [&] { return hostile.client.SendStreams({{foreignId, {1.0f}}}); }, RoomErrorCode::NotOwner},
      {"another's call", [&] { return hostile.client.SendRpc(foreignId, "RPC_PlayerResetMode", {true}); },
       RoomErrorCode::NotOwner},
      {"bad method name", [&] { return hostile.client.SendRpc(ownId, "a b", {}); }, RoomErrorCode::BadPayload},
      {"non-finite float", [&] { return hostile.client.OpRaiseEvent(9, {nan}, false); }, RoomErrorCode::BadPayload},
      {"long string", [&] { return hostile.client.OpRaiseEvent(9, {std::string(100, 'x')}, false); },
       RoomErrorCode::BadPayload},
      {"reserved code", [&] { return hostile.client.OpRaiseEvent(250, {}, false); }, RoomErrorCode::BadPayload},
  };
  for (const Attempt& attempt : attempts) {
    // Leaves front() as the answer to this attempt, not to the one before.
    hostile.failures.clear();
    ASSERT_TRUE(attempt.send()) << attempt.what;
    ASSERT_TRUE(PumpUntil(race.All(), [&] { return !hostile.failures.empty(); }, 3000)) << attempt.what;
    EXPECT_EQ(hostile.failures.front(), attempt.expected) << attempt.what;
  }
  // Another player's properties.
  hostile.failures.clear();
  ASSERT_TRUE(hostile.client.OpSetPlayerProperties({{"pr", true}}));  // its own: allowed
  // An accepted property change brings no failure to wait for, so a fixed pause stands in for it.
  PumpFor(race.All(), 100);
  EXPECT_TRUE(hostile.failures.empty());

  // A flood: the rate limit cuts it; the others still get the master's events.
  for (int i = 0; i < 400; ++i) hostile.client.OpRaiseEvent(9, {i}, false);
  ASSERT_TRUE(master.client.OpRaiseEvent(9, {std::string("legit")}, false));
  // Looks for the master by sender, since events from the flood are in the same list.
  ASSERT_TRUE(PumpUntil(race.All(), [&] {
    for (const auto& e : peer.events) {
      if (e.sender == master.client.LocalActor()) return true;
    }
    return false;
  }));
  PumpFor(race.All(), 100);
  int fromHostile = 0;
  for (const auto& e : peer.events) fromHostile += e.sender == hostileActor ? 1 : 0;
  // The limit trims rather than silences: some of the 400 events pass, but fewer than half. The
  // lower bound also proves that the flood was really sent.
  EXPECT_LT(fromHostile, 200);
  EXPECT_GT(fromHostile, 0);

  // Nothing forbidden reached the others; the room is as the master left it.
  for (const auto& e : peer.events) EXPECT_EQ(e.code, 9) << "event " << int(e.code) << " got through";
  EXPECT_TRUE(peer.streams.empty());
  EXPECT_TRUE(peer.rpcs.empty());
  EXPECT_TRUE(peer.client.CurrentRoom()->customProperties.empty());
  EXPECT_TRUE(peer.client.CurrentRoom()->options.isOpen);
  // The property set above belongs to its sender and must not turn up on another player.
  EXPECT_FALSE(peer.client.CurrentRoom()->Player(peerActor)->customProperties.count("pr"));

  // Raw garbage: a truncated message, another protocol version; the handshake refuses both.
  for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{platform::rooms::kProtocolVersion, 1, 200},
                                          std::vector<std::uint8_t>{99, 1}}) {
    RawPeer raw(server.Port());
    // The link has to be up first, so that the disconnect below is the answer to the bytes and not
    // a failed connection.
    ASSERT_TRUE(raw.Connected());
    raw.Send(bytes);
    EXPECT_TRUE(raw.Disconnected(2000));
  }
  EXPECT_TRUE(master.client.InRoom());
  EXPECT_TRUE(peer.client.InRoom());
}

}  // namespace
}  // namespace roomserver
