/*
 * Decides between metric and imperial units from the locale variables on the first question and
 * keeps the answer for the run. SetIsMetric fills the same field, so after it the environment is
 * not read.
 */
#include "engine/device/RegionInfo.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/RunState.h"

namespace engine {
namespace {

struct RegionState {
  std::optional<bool> metric;
};

// The region of the first locale variable set ("en_US.UTF-8" -> "US"); empty without one.
std::string RegionFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    // These carry no region, so the search moves on to the next variable.
    if (s == "C" || s == "POSIX" || s.starts_with("C.")) continue;
    const auto underscore = s.find('_');
    if (underscore == std::string::npos) return {};
    // sr_RS@latin gives RS: the underscore is at 2 and the @ at 5, so 5 - 2 - 1 = 2 characters are
    // taken.
    const auto end = s.find_first_of(".@", underscore);
    return s.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
  }
  return {};
}

}  // namespace

bool RegionInfo::IsMetric() {
  auto& s = RunState<RegionState>();
  if (!s.metric) {
    const std::string region = RegionFromEnvironment();
    s.metric = !(region == "US" || region == "LR" || region == "MM");
  }
  return *s.metric;
}

void RegionInfo::SetIsMetric(bool metric) { RunState<RegionState>().metric = metric; }

}  // namespace engine
