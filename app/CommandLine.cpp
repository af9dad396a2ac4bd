#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [&cl](std::string message) {
    cl.error = std::move(message);
    return cl;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      cl.headless = true;
      continue;
    }
    if (i + 1 >= args.size()) return fail(a.starts_with("--") ? a + " needs a value" : "unknown argument " + a);
    const std::string& v = args[++i];
    if (a == "--frames") {
      long long n = 0;
      if (!ParseNumber(v, n) || n < 0) return fail("--frames needs a count");
      cl.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!ParseNumber(v, s) || s <= 0) return fail("--seconds needs a positive number");
      cl.seconds = s;
      cl.secondsGiven = true;
    } else if (a == "--seed") {
      unsigned s = 0;
      if (!ParseNumber(v, s)) return fail("--seed needs a number");
      cl.seed = s;
    } else if (a == "--data") {
      cl.dataDir = v;
    } else if (a == "--scene") {
      cl.scene = v;
    } else if (a == "--car") {
      cl.car = v;
    } else if (a == "--screenshot") {
      cl.screenshot = v;
    } else {
      return fail("unknown argument " + a);
    }
  }
  return cl;
}

const char* CommandLine::Usage() {
  return "usage: laneshift [--headless] [--frames N] [--seconds S] [--seed N] [--data DIR]\n"
         "                 [--scene NAME] [--car ID] [--screenshot FILE]\n";
}

}  // namespace app
