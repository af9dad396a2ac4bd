#pragma once
// The program's command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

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
  std::string error;                 // set when the arguments don't parse

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace app
