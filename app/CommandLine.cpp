/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the
 * options that depend on each other. The first problem ends the parse: its message goes into error
 * and the fields filled in so far stay set, so a caller has to look at error before using the
 * rest. Numbers are checked for range here, while scene names, paths and room codes are passed on
 * as plain text. An option given twice keeps its later value, but the flags of --pilot and
 * --mp-rules add up.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The whole text has to be the number: "12x" stops at the x and fails, and so do a leading space
// or plus sign and a value too large for T. On "12x" out already holds 12 when false comes back,
// so use it only after true.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// An option with a value needs an entry here as well as a branch in Parse; without the entry it is
// refused as unknown before the branches are reached.
bool TakesValue(const std::string& flag) {
  for (const char* known : {"--frames", "--seconds", "--seed", "--data", "--scene", "--car", "--screenshot",
                            "--content-host", "--content-ca", "--pilot", "--mp", "--room-server", "--mp-players",
                            "--mp-rules"}) {
    if (flag == known) return true;
  }
  return false;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [&cl](std::string message) {
    cl.error = std::move(message);
    return cl;
  };
  bool playersGiven = false, rulesGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      cl.help = true;
      continue;
    }
    if (a == "--headless") {
      cl.headless = true;
      continue;
    }
    if (!TakesValue(a)) return fail((a.starts_with("-") ? "unknown option " : "unexpected argument ") + a);
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The next argument is the value whatever it looks like, so "--seed -1" reaches the number
    // check and fails there. The step of i keeps the loop from reading the value again as an
    // option.
    const std::string& v = args[++i];
    if (a == "--frames") {
      long long n = 0;
      if (!ParseNumber(v, n) || n < 0 || n > kMaxFrames) {
        return fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
      }
      cl.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      // from_chars also reads "inf" and "nan". A NaN compares false with both bounds, so only the
      // isfinite test keeps it out.
      if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxSeconds) {
        return fail("--seconds needs a number above 0 and at most " + std::to_string(static_cast<long long>(kMaxSeconds)));
      }
      cl.seconds = s;
    } else if (a == "--seed") {
      unsigned s = 0;
      if (!ParseNumber(v, s)) return fail("--seed needs a whole number from 0 to 4294967295");
      cl.seed = s;
    } else if (a == "--data") {
      cl.dataDir = v;
    } else if (a == "--scene") {
      cl.scene = v;
    } else if (a == "--car") {
      cl.car = v;
    } else if (a == "--content-host") {
      cl.contentHost = v;
    } else if (a == "--content-ca") {
      cl.contentCa = v;
    } else if (a == "--pilot") {
      // With "bonuses,hunt" the comma is at 7, the next item starts at 8 and ends at the length,
      // 12, and start becomes 13, which ends the loop. Because start may equal the length, an
      // empty value or a trailing comma yields an empty item and is refused.
      for (std::size_t start = 0; start <= v.size();) {
        const std::size_t comma = std::min(v.find(',', start), v.size());
        const std::string what = v.substr(start, comma - start);
        if (what == "bonuses") {
          cl.pilotBonuses = true;
        } else if (what == "hunt") {
          cl.pilotHunt = true;
        } else if (what == "crash") {
          cl.pilotCrash = true;
        } else {
          return fail("--pilot takes bonuses, hunt and crash, separated by commas");
        }
        start = comma + 1;
      }
    } else if (a == "--mp") {
      if (v == "quick") {
        cl.mp.mode = MultiplayerChoice::Mode::Quick;
      } else if (v == "create" || v == "join") {
        // create and join take a second argument, and only one starting with two dashes counts as
        // missing.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
          return fail(std::string("--mp ") + v + (v == "create" ? " needs a map" : " needs a room code"));
        }
        const std::string& what = args[++i];
        cl.mp.mode = v == "create" ? MultiplayerChoice::Mode::Create : MultiplayerChoice::Mode::Join;
        (v == "create" ? cl.mp.map : cl.mp.code) = what;
      } else {
        return fail("--mp needs quick, create MAP or join CODE");
      }
    } else if (a == "--room-server") {
      // The last colon splits host from port, so a host may hold colons itself. A colon at 0 would
      // leave the host empty and is refused.
      const auto colon = v.rfind(':');
      int port = 0;
      if (colon == std::string::npos || colon == 0 || !ParseNumber(v.substr(colon + 1), port) || port < 1 ||
          port > 65535) {
        return fail("--room-server needs HOST:PORT with a port from 1 to 65535");
      }
      cl.roomServerHost = v.substr(0, colon);
      cl.roomServerPort = port;
    } else if (a == "--mp-players") {
      int n = 0;
      if (!ParseNumber(v, n) || n < MultiplayerChoice::kMinPlayers || n > MultiplayerChoice::kMaxPlayers) {
        return fail("--mp-players needs a whole number from 2 to 4");
      }
      cl.mp.players = n;
      playersGiven = true;
    } else if (a == "--mp-rules") {
      std::size_t from = 0;
      while (from <= v.size()) {
        const std::size_t comma = std::min(v.find(',', from), v.size());
        const std::string rule = v.substr(from, comma - from);
        if (rule == "collide") {
          cl.mp.collide = true;
        } else if (rule == "no-crash") {
          cl.mp.noCrash = true;
        } else {
          return fail("--mp-rules takes collide and no-crash, separated by commas");
        }
        from = comma + 1;
      }
      rulesGiven = true;
    } else {
      // Of the flags TakesValue accepts, only --screenshot is left here. A flag added there
      // without a branch above would end up as the screenshot's file name.
      cl.screenshot = v;
    }
  }
  // Checked after the loop because --mp may come after the options that depend on it. With both
  // given, the message names --mp-players.
  if ((playersGiven || rulesGiven) && cl.mp.mode != MultiplayerChoice::Mode::Create) {
    return fail(std::string(playersGiven ? "--mp-players" : "--mp-rules") + " needs --mp create");
  }
  if (cl.mp.mode != MultiplayerChoice::Mode::None && !cl.scene.empty()) return fail("--mp and --scene exclude each other");
  return cl;
}

const char* CommandLine::Usage() {
  return "usage: laneshift [--headless] [--frames N] [--seconds S] [--seed N] [--data DIR]\n"
         "                 [--scene NAME] [--car ID] [--screenshot FILE]\n"
         "                 [--content-host HOST] [--content-ca FILE] [--pilot bonuses,hunt,crash] [--help]\n"
         "                 [--mp quick | --mp create MAP [--mp-players N] [--mp-rules collide,no-crash]\n"
         "                  | --mp join CODE] [--room-server HOST:PORT]\n";
}

}  // namespace app
