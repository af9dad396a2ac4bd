/*
 * Checks the command line parser by handing it argument lists and comparing the fields of the
 * result. Accepted lines must leave the error empty; rejected ones are kept in tables that pair
 * the arguments with the start of the expected message. The first test covers the general options,
 * the second the multiplayer and room server ones.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::CommandLine;

TEST(CommandLineTest, ParsesOptionsAndRejectsBadOnes) {
  auto ok = CommandLine::Parse({"--headless", "--frames", "5", "--seed", "42", "--data", "/tmp/x", "--seconds", "2.5"});
  EXPECT_TRUE(ok.error.empty());
  EXPECT_TRUE(ok.headless);
  EXPECT_EQ(ok.frames, 5);
  EXPECT_EQ(ok.seed, 42u);
  EXPECT_EQ(ok.dataDir, "/tmp/x");
  EXPECT_EQ(ok.seconds, 2.5);
  // Seconds can be unset, which is distinct from any number given: without the option it tests as
  // false.
  EXPECT_FALSE(CommandLine::Parse({}).seconds);

  struct Bad {
    std::vector<std::string> args;
    const char* says;
  };
  // The numeric rows probe the edges: 99999999999 is beyond a 32-bit int, and 4294967296 is 2^32,
  // one more than a 32-bit unsigned seed can hold. Zero, nan and inf are refused as seconds even
  // though they can be read as floating point values.
  const Bad bad[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "abc"}, "--frames needs a whole number"},
      {{"--frames", "99999999999"}, "--frames needs a whole number"},
      {{"--seconds", "0"}, "--seconds needs a number"},
      {{"--seconds", "nan"}, "--seconds needs a number"},
      {{"--seconds", "inf"}, "--seconds needs a number"},
      {{"--seconds", "1e300"}, "--seconds needs a number"},
      {{"--seconds", ""}, "--seconds needs a number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      // An unknown option is named as unknown wherever it stands.
      {{"--bogus"}, "unknown option --bogus"},
      {{"--headless", "--bogus", "3"}, "unknown option --bogus"},
      {{"--frames", "3", "--bogus"}, "unknown option --bogus"},
      {{"stray", "x"}, "unexpected argument stray"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.args[0]);
    // Searching backwards from position 0 can match just at the start, so this is a "starts with"
    // test and the message may say more after the expected words.
    EXPECT_EQ(CommandLine::Parse(b.args).error.rfind(b.says, 0), 0u) << CommandLine::Parse(b.args).error;
  }
  EXPECT_TRUE(CommandLine::Parse({"--frames", "3", "--help"}).help);
  EXPECT_TRUE(CommandLine::Parse({"-h"}).help);
}

TEST(CommandLineTest, ParsesTheMultiplayerChoicesAndTheRoomServer) {
  using Mode = app::MultiplayerChoice::Mode;
  auto quick = CommandLine::Parse({"--headless", "--mp", "quick", "--room-server", "127.0.0.1:5056"});
  EXPECT_TRUE(quick.error.empty()) << quick.error;
  EXPECT_EQ(quick.mp.mode, Mode::Quick);
  EXPECT_EQ(quick.roomServerHost, "127.0.0.1");
  EXPECT_EQ(quick.roomServerPort, 5056);
  // The rules are listed in the opposite order to the checks below; both flags must be set from
  // the one comma-separated value.
  auto create = CommandLine::Parse({"--mp", "create", "Highland", "--mp-players", "3", "--mp-rules", "no-crash,collide"});
  EXPECT_TRUE(create.error.empty()) << create.error;
  EXPECT_EQ(create.mp.mode, Mode::Create);
  EXPECT_EQ(create.mp.map, "Highland");
  EXPECT_EQ(create.mp.players, 3);
  EXPECT_TRUE(create.mp.collide);
  EXPECT_TRUE(create.mp.noCrash);
  // The code is compared as text, so its leading zero must survive.
  auto join = CommandLine::Parse({"--mp", "join", "02123456"});
  EXPECT_EQ(join.mp.mode, Mode::Join);
  EXPECT_EQ(join.mp.code, "02123456");
  EXPECT_EQ(join.mp.players, 2);
  EXPECT_EQ(CommandLine::Parse({}).mp.mode, Mode::None);

  // These rows include options that depend on or exclude each other. In the join row, "--headless"
  // must not be taken as the room code, and port 70000 is above the highest possible port, 65535.
  const std::pair<std::vector<std::string>, const char*> bad[] = {
      {{"--mp", "solo"}, "--mp needs quick, create MAP or join CODE"},
      {{"--mp", "create"}, "--mp create needs a map"},
      {{"--mp", "join", "--headless"}, "--mp join needs a room code"},
      {{"--room-server", "localhost"}, "--room-server needs HOST:PORT"},
      {{"--room-server", ":5055"}, "--room-server needs HOST:PORT"},
      {{"--room-server", "host:70000"}, "--room-server needs HOST:PORT"},
      {{"--mp", "create", "Lakeside", "--mp-players", "5"}, "--mp-players needs a whole number from 2 to 4"},
      {{"--mp", "create", "Lakeside", "--mp-rules", "collide,ghosts"}, "--mp-rules takes collide and no-crash"},
      {{"--mp", "quick", "--mp-players", "3"}, "--mp-players needs --mp create"},
      {{"--mp-rules", "collide"}, "--mp-rules needs --mp create"},
      {{"--mp", "quick", "--scene", "Lakeside"}, "--mp and --scene exclude each other"},
  };
  for (const auto& [args, says] : bad) {
    // Naming the row by two arguments requires each row to have at least two, which holds for this
    // table; the one above has single-argument rows and uses just the first.
    SCOPED_TRACE(args[0] + " " + args[1]);
    EXPECT_EQ(CommandLine::Parse(args).error.rfind(says, 0), 0u) << CommandLine::Parse(args).error;
  }
}
