// Several headless games in one room on the roomserver program over loopback, each
// run as the player runs it (--mp quick, --mp create MAP, --mp join CODE) with the
// autopilot driving: the room fills and starts, the private room's code and rules
// reach every car, a dropped player comes back to the room, the master's leaving
// ends the others' rides, the master alone runs the traffic that all see, and every
// ride's summary tells the same standings.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/TestEngine.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RoomTestServers.h"

namespace {

using nlohmann::json;

class RoomGamesTest : public ::testing::Test {
 protected:
  // Another game: headless, its own data folder, the test's room server.
  apptest::GameProcess& Start(const std::string& name, std::vector<std::string> args) {
    const auto folder = t.DataPath() / name;
    std::filesystem::create_directories(folder);
    std::vector<std::string> all = {"--headless", "--data", folder.string(), "--seed", std::to_string(games.size() + 1),
                                    "--room-server", "127.0.0.1:" + std::to_string(server.Port())};
    all.insert(all.end(), args.begin(), args.end());
    games.push_back(std::make_unique<apptest::GameProcess>(all, folder / "err.txt"));
    return *games.back();
  }

  // Every game ends with code 0; their summaries' rooms, in the order they started.
  std::vector<json> Rooms(int timeoutMs = 180000) {
    std::vector<json> rooms;
    for (auto& game : games) {
      const int code = game->Wait(timeoutMs);
      EXPECT_EQ(code, 0) << game->Output() << game->Errors();
      const json summary = json::parse(game->LastLine(), nullptr, false);
      EXPECT_TRUE(summary.is_object() && summary.contains("room")) << game->LastLine();
      if (summary.is_object()) {
        EXPECT_EQ(summary.value("errors", -1), 0) << game->Errors();
      }
      rooms.push_back(summary.is_object() && summary.contains("room") ? summary["room"] : json::object());
    }
    return rooms;
  }

  // The room's code, once the creator has printed it.
  static std::string Code(apptest::GameProcess& creator) { return creator.WaitForLine("room code: ", 60000); }

  // Waits for a line of the server's log.
  bool ServerSays(const std::string& part, int timeoutMs = 60000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(roomtest::Ms(timeoutMs));
    while (!server.Log().Has(part)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  engine::test::TestEngine t;  // for its temporary folder
  // One region, so that every game's measure of the best one lands there.
  roomtest::RoomServerProcess server{{"--peer-timeout", std::to_string(roomtest::Ms(1500)), "--regions", "eu"}};
  std::vector<std::unique_ptr<apptest::GameProcess>> games;
};

// The shortest way round the road from a to b.
float Gap(float a, float b, float road) {
  float d = std::fmod(std::fabs(a - b), road);
  return std::min(d, road - d);
}

// Every summary names the same players by the same numbers, and places each within a
// few metres of where the others saw it (they look at slightly different moments).
// A player who lost the connection saw the room last when it dropped: only the names
// and numbers of its standings are compared (`placed` counts the summaries compared
// in full, from the first).
void ExpectSameStandings(const std::vector<json>& rooms, std::size_t players, std::size_t placed = 99) {
  ASSERT_FALSE(rooms.empty());
  const json& first = rooms.front()["standings"];
  ASSERT_EQ(first.size(), players) << rooms.front().dump();
  const float road = rooms.front()["road"].get<float>();
  ASSERT_GT(road, 0.0f);
  std::set<std::string> locals;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    const json& room = rooms[r];
    const json& standings = room["standings"];
    ASSERT_EQ(standings.size(), players) << room.dump();
    for (std::size_t i = 0; i < players; ++i) {
      EXPECT_EQ(standings[i]["number"], static_cast<int>(i));
      EXPECT_EQ(standings[i]["name"], first[i]["name"]);
      if (r < placed) {
        EXPECT_LT(Gap(standings[i]["distance"].get<float>(), first[i]["distance"].get<float>(), road), 60.0f)
            << room.dump() << "\n" << rooms.front().dump();
      }
      if (standings[i]["local"].get<bool>()) locals.insert(standings[i]["name"].get<std::string>());
    }
  }
  EXPECT_EQ(locals.size(), rooms.size()) << "each summary is of its own player";
}

TEST_F(RoomGamesTest, FourQuickGamesFillARoomThatStartsAtOnceAndOnlyTheMasterRunsTheTraffic) {
  ASSERT_TRUE(server.Started());
  for (int i = 0; i < 4; ++i) Start("quick" + std::to_string(i), {"--mp", "quick", "--seconds", "8"});
  const std::vector<json> rooms = Rooms();
  ASSERT_EQ(rooms.size(), 4u);
  int masters = 0, masterBots = 0;
  for (const json& room : rooms) {
    EXPECT_EQ(room["mode"], "QuickGame");
    EXPECT_EQ(room["room"], rooms.front()["room"]) << "one room";
    EXPECT_EQ(room["players"], 4);
    EXPECT_EQ(room["cars"]["playerReplicas"], 3);
    EXPECT_EQ(room["cars"]["nameTags"], 3);
    if (room["master"].get<bool>()) {
      ++masters;
      masterBots = room["cars"]["bots"];
      EXPECT_EQ(room["cars"]["botReplicas"], 0);
    } else {
      EXPECT_EQ(room["cars"]["bots"], 0) << "only the master spawns traffic";
    }
  }
  EXPECT_EQ(masters, 1);
  EXPECT_GT(masterBots, 0);
  for (const json& room : rooms) {
    if (!room["master"].get<bool>()) {
      EXPECT_EQ(room["cars"]["botReplicas"], masterBots) << "seen by all";
    }
  }
  ExpectSameStandings(rooms, 4);
}

TEST_F(RoomGamesTest, APrivateRoomIsJoinedByItsCodeWithItsRulesInEveryCarAndADroppedPlayerRejoins) {
#ifdef LANESHIFT_EMULATOR
  // Its rides' order of ending rests on wall-clock seconds of three game processes,
  // which the emulator's slowdown cannot keep within the run's time limit.
  GTEST_SKIP() << "timed against real seconds; run natively";
#endif
  ASSERT_TRUE(server.Started());
  auto& creator = Start("creator", {"--mp", "create", "Highland", "--mp-players", "3", "--mp-rules", "collide,no-crash",
                                    "--seconds", "50"});
  const std::string code = Code(creator);
  ASSERT_EQ(code.size(), 8u) << creator.Output() << creator.Errors();
  EXPECT_EQ(code.substr(0, 2), "02");

  // The room is hidden from matchmaking, and guessing codes is cut short.
  roomtest::RecordingClient stranger;
  stranger.client.SetNickname("Stranger");
  stranger.client.Connect(roomtest::Settings(server.Port()));
  ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.client.IsConnectedAndReady(); }));
  ASSERT_TRUE(stranger.client.OpJoinRandomOrCreateRoom({}));
  ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.client.InRoom(); }));
  EXPECT_NE(stranger.client.CurrentRoom()->name, code);
  ASSERT_TRUE(stranger.client.OpLeaveRoom(false));
  ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.client.IsConnectedAndReady(); }));
  for (int guess = 0; guess < 6; ++guess) {
    ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.client.IsConnectedAndReady(); }));
    const std::size_t refusals = stranger.failures.size();
    stranger.client.OpJoinRoom(code.substr(0, 2) + "99999" + std::to_string(guess));
    ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.failures.size() > refusals; }));
  }
  ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.client.IsConnectedAndReady(); }));
  const std::size_t refusals = stranger.failures.size();
  stranger.client.OpJoinRoom(code);
  ASSERT_TRUE(roomtest::PumpUntil({&stranger.client}, [&] { return stranger.failures.size() > refusals; }));
  EXPECT_EQ(stranger.failures.back(), platform::rooms::RoomErrorCode::TooManyFailedJoins);
  EXPECT_FALSE(stranger.client.InRoom());
  stranger.client.Disconnect();
  roomtest::PumpFor({&stranger.client}, 100);

  Start("friend", {"--mp", "join", code, "--seconds", "40"});
  ASSERT_TRUE(ServerSays("actor 2 joined"));
  Start("dropped", {"--mp", "join", code, "--seconds", "40"});
  // Once every ride runs (a slow build loads for seconds), the last joiner's
  // connection goes silent for a while.
  ASSERT_TRUE(ServerSays("/" + code + ": closed")) << server.Log().All().back();
  std::this_thread::sleep_for(std::chrono::milliseconds(roomtest::Ms(15000)));
  server.Command("drop " + code + " 3 2");
  ASSERT_TRUE(ServerSays("actor 3 dropped for"));

  const std::vector<json> rooms = Rooms();
  ASSERT_EQ(rooms.size(), 3u);
  for (const json& room : rooms) {
    EXPECT_EQ(room["mode"], "PrivateGame");
    EXPECT_EQ(room["room"], code);
    EXPECT_EQ(room["players"], 3);
    EXPECT_EQ(room["rules"]["collide"], true) << "the rules are in every car";
    EXPECT_EQ(room["rules"]["noCrash"], true);
    EXPECT_EQ(room["cars"]["playerReplicas"], 2);
  }
  EXPECT_TRUE(rooms[0]["master"].get<bool>());
  // The master rides longest: left alone, its ride ends.
  EXPECT_EQ(rooms[0]["end"], "AllPlayersLeftGame");
  EXPECT_EQ(rooms[1]["end"], "time");
  EXPECT_EQ(rooms[2]["end"], "Disconnect");
  EXPECT_TRUE(rooms[2]["rejoined"].get<bool>()) << "back in the room";
  EXPECT_TRUE(server.Log().Has("actor 3 rejoined"));
  EXPECT_EQ(rooms[2]["cars"]["botReplicas"], rooms[0]["cars"]["bots"]);
  ExpectSameStandings(rooms, 3, 2);
}

TEST_F(RoomGamesTest, WhenTheMasterLeavesTheOthersRidesEndWithTheirResults) {
  ASSERT_TRUE(server.Started());
  auto& creator = Start("creator", {"--mp", "create", "Lakeside", "--mp-players", "3", "--seconds", "6"});
  const std::string code = Code(creator);
  ASSERT_FALSE(code.empty()) << creator.Errors();
  Start("first", {"--mp", "join", code, "--seconds", "60"});
  Start("second", {"--mp", "join", code, "--seconds", "60"});
  const std::vector<json> rooms = Rooms();
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0]["end"], "time");
  for (std::size_t i = 1; i < rooms.size(); ++i) {
    EXPECT_EQ(rooms[i]["end"], "MasterLeftGame") << rooms[i].dump();
    EXPECT_FALSE(rooms[i]["master"].get<bool>());
  }
  ExpectSameStandings(rooms, 3);
  // They stopped soon after the master, not at the end of their own minute.
  for (std::size_t i = 1; i < games.size(); ++i) {
    const json summary = json::parse(games[i]->LastLine(), nullptr, false);
    EXPECT_LT(summary["seconds"].get<double>(), 50.0) << games[i]->LastLine();
  }
}

TEST_F(RoomGamesTest, JoiningACodeWithoutARoomEndsTheRunWithAnError) {
  ASSERT_TRUE(server.Started());
  auto& lost = Start("lost", {"--mp", "join", "02000000", "--seconds", "5"});
  EXPECT_EQ(lost.Wait(120000), 1) << lost.Output() << lost.Errors();
  EXPECT_NE(lost.Errors().find("there is no room with the code 02000000"), std::string::npos) << lost.Errors();
}

}  // namespace
