#pragma once
// The program's command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

// What --mp asks of the run: a quick game, a private room opened on a map, or one
// joined by its code.
struct MultiplayerChoice {
  enum class Mode : int { None = 0, Quick = 1, Create = 2, Join = 3 };
  static constexpr int kMinPlayers = 2;
  static constexpr int kMaxPlayers = 4;

  Mode mode = Mode::None;
  std::string map;   // --mp create MAP
  std::string code;  // --mp join CODE
  int players = kMinPlayers;  // --mp-players N: the room's creator starts with this many ready
  bool collide = false;       // --mp-rules collide: the players' cars collide
  bool noCrash = false;       // --mp-rules no-crash: a crash does not end the ride
};

struct CommandLine {
  // Numbers beyond these are refused: a day of frames at 60 a second, a day of seconds.
  static constexpr long long kMaxFrames = 5'184'000;
  static constexpr double kMaxSeconds = 86'400.0;
  static constexpr double kDefaultHeadlessSeconds = 60.0;

  bool help = false;                 // --help or -h: print the usage and stop
  bool headless = false;             // --headless, or forced when no display is there
  std::optional<long long> frames;   // --frames N
  std::optional<double> seconds;     // --seconds S (a headless ride lasts 60 without it)
  std::optional<unsigned> seed;      // --seed N
  std::string dataDir;               // --data DIR
  std::string scene;                 // --scene NAME
  std::string car;                   // --car ID
  std::string screenshot;            // --screenshot FILE
  std::string contentHost;           // --content-host HOST: download the content from this host
  std::string contentCa;             // --content-ca FILE: also trust this authority (the local content host's)
  // --pilot WHAT,...: what the autopilot goes for besides driving: "bonuses" (drives
  // through the pick-ups), "hunt" (rams the hunt target), "crash" (into a traffic car).
  bool pilotBonuses = false;
  bool pilotHunt = false;
  bool pilotCrash = false;
  MultiplayerChoice mp;              // --mp quick | create MAP | join CODE, --mp-players, --mp-rules
  std::string roomServerHost;        // --room-server HOST:PORT; empty: the platform settings'
  int roomServerPort = 0;
  std::string error;                 // set when the arguments don't parse

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace app
