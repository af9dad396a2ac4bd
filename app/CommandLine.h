#pragma once
// The program's command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;          // --headless, or forced when no display is there
  std::optional<long long> frames;   // --frames N
  double seconds = 60.0;          // --seconds S (headless ride length)
  bool secondsGiven = false;      // --seconds was given
  std::optional<unsigned> seed;   // --seed N
  std::string dataDir;            // --data DIR
  std::string scene;              // --scene NAME
  std::string car;                // --car ID
  std::string screenshot;         // --screenshot FILE
  std::string error;              // set when the arguments don't parse

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace app
