// The program's arguments and output, run as the player runs it (headless).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/testing/TestEngine.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramTest : public ::testing::Test {
 protected:
  Outcome Laneshift(const std::string& args) {
    const auto out = t.DataPath() / "out.txt", err = t.DataPath() / "err.txt";
#ifdef LANESHIFT_EMULATOR
    const std::string program = std::string(LANESHIFT_EMULATOR) + " '" + LANESHIFT_BINARY + "'";
#else
    const std::string program = std::string("'") + LANESHIFT_BINARY + "'";
#endif
    const std::string command = program + " --data '" + data.string() + "' " + args +
                                " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  engine::test::TestEngine t;  // for its temporary folder
  std::filesystem::path data = t.DataPath() / "data";
};

TEST_F(ProgramTest, BadArgumentsAndUnknownChoicesExitWithTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--seconds nan", "--seconds needs a number"},
      {"--seconds 1e300", "--seconds needs a number"},
      {"--headless --frames 3 --bogus", "unknown option --bogus"},
      {"--headless --car nope", "unknown car 'nope'; the cars are: coupe, hyper, muscle, rally, rookie, street"},
      {"--headless --scene Nowhere", "unknown scene 'Nowhere'; the scenes are: "},
      {"--headless --mp create Nowhere", "unknown map 'Nowhere'; the maps are: Highland, Lakeside, Riverbend"},
      {"--headless --mp join", "--mp join needs a room code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome run = Laneshift(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  Outcome scene = Laneshift("--headless --scene Nowhere");
  EXPECT_NE(scene.err.find("Lakeside"), std::string::npos) << scene.err;

  Outcome help = Laneshift("--frames 3 --help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: laneshift", 0), 0u) << help.out;
}

TEST_F(ProgramTest, TheOutputIsTheSummaryAndStartUpErrorsCountInIt) {
  Outcome quiet = Laneshift("--headless --seconds 0.5");
  EXPECT_EQ(quiet.code, 0);
  // Nothing on standard error but the framework's log channels, which debug builds
  // switch on.
  std::istringstream lines(quiet.err);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("WYN ", 0), 0u) << line;
  EXPECT_NE(quiet.out.find(R"("errors":0})"), std::string::npos) << quiet.out;

  // A preference file the engine cannot open at start-up is an error of the run.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data / "prefs.db");
  Outcome blocked = Laneshift("--headless --seconds 0.5");
  EXPECT_EQ(blocked.code, 0);
  EXPECT_NE(blocked.err.find("left as it is"), std::string::npos) << blocked.err;
  EXPECT_NE(blocked.out.find(R"("errors":1})"), std::string::npos) << blocked.out;
}

// The whole way a player goes: start, menu, play, the ride, its results and home to
// the menu. The second run meets the start-up dialogs a returning player does (the
// daily gift, the last ride's double-coins offer) and answers them.
TEST_F(ProgramTest, EachHeadlessRunRidesFromTheMenuAndGoesBackToItAfterTheResults) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Outcome ride = Laneshift("--headless --seconds 2");
    EXPECT_EQ(ride.code, 0) << ride.err;
    for (const char* part : {R"("scene":"Lakeside")", R"("results":true)", R"("back":"Menu","errors":0})"}) {
      EXPECT_NE(ride.out.find(part), std::string::npos) << part << "\n" << ride.out;
    }
  }
}

TEST_F(ProgramTest, ARunThatEndsBeforeItsScreenshotFrameSaysSoAndFails) {
  Outcome run = Laneshift("--headless --frames 0 --screenshot '" + (t.DataPath() / "shot.png").string() + "'");
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.err.find("ended before its screenshot frame"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(t.DataPath() / "shot.png"));
}

}  // namespace
