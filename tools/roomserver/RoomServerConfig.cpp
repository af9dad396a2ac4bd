/*
 * Turns the server's command-line arguments into a RoomServerConfig and looks up regions in it.
 * Parse walks the arguments once, writing each accepted value straight into the caller's config,
 * so options not given keep what it already held. Fake pings are the exception: their text is kept
 * until the walk ends, then matched against the final region list. Parsing stops at the first
 * error with a message, and the config may by then be partly changed.
 */
#include "tools/roomserver/RoomServerConfig.h"

#include <charconv>
#include <sstream>

#include "platform/rooms/RoomProtocol.h"

namespace roomserver {

namespace {

// Accepts text only if the whole of it is a number within low and high, both included: "80x", "
// 80" and "" all fail. On failure out is left as it was.
bool ToInt(const std::string& text, long long low, long long high, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

// Drops empty parts, so "eu,,us" gives two entries and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, sep)) {
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

}  // namespace

// The pointer aims into the regions vector, so it must not be kept across a change to that list.
// Null means an unknown code.
const RegionConfig* RoomServerConfig::Region(const std::string& code) const {
  for (const RegionConfig& r : regions) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

const char* RoomServerConfig::Usage() {
  return "usage: roomserver [--port N] [--bind ADDRESS] [--app-id ID] [--game-version V]\n"
         "                  [--regions eu,us,asia] [--fake-ping eu=20,us=90] [--player-ttl SECONDS]\n"
         "                  [--peer-timeout MS] [--max-connections N]\n"
         "Reads commands from standard input: drop ROOM ACTOR SECONDS, kick ROOM ACTOR,\n"
         "fakeping REGION MS, stats, shutdown.\n";
}

bool RoomServerConfig::Parse(const std::vector<std::string>& args, RoomServerConfig& config, std::string& error) {
  std::string fakePings;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own step then passes it.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--port") {
      // The comma expression sets the message and returns false; a "needs a value" message from
      // the lambda is kept rather than overwritten.
      if (!value(v) || !ToInt(v, 0, 65535, n)) return error = error.empty() ? "bad --port" : error, false;
      config.port = static_cast<std::uint16_t>(n);
    } else if (a == "--bind") {
      if (!value(config.bindAddress)) return false;
    } else if (a == "--app-id") {
      if (!value(config.appId)) return false;
    } else if (a == "--game-version") {
      if (!value(config.gameVersion)) return false;
    } else if (a == "--regions") {
      if (!value(v)) return false;
      // The given list replaces the default regions instead of adding to them.
      config.regions.clear();
      for (const std::string& code : Split(v, ',')) {
        if (!platform::rooms::IsValidRegionCode(code)) return error = "bad region code: " + code, false;
        config.regions.push_back({code, 0});
      }
      if (config.regions.empty()) return error = "--regions names no region", false;
    } else if (a == "--fake-ping") {
      if (!value(fakePings)) return false;
    } else if (a == "--player-ttl") {
      if (!value(v) || !ToInt(v, 0, 3600, n)) return error = error.empty() ? "bad --player-ttl" : error, false;
      // At the limit, 3600 s becomes 3,600,000 ms, which fits 32 bits.
      config.playerTtlMs = static_cast<std::uint32_t>(n * 1000);
    } else if (a == "--peer-timeout") {
      if (!value(v) || !ToInt(v, 200, 120000, n)) return error = error.empty() ? "bad --peer-timeout" : error, false;
      config.peerTimeoutMs = static_cast<std::uint32_t>(n);
    } else if (a == "--max-connections") {
      if (!value(v) || !ToInt(v, 1, 4095, n)) return error = error.empty() ? "bad --max-connections" : error, false;
      config.maxConnections = static_cast<std::size_t>(n);
    } else {
      error = "unknown argument: " + a;
      return false;
    }
  }
  // Running after the walk lets --fake-ping stand before --regions. For "us=90", eq is 2, the code
  // is "us" and the ping 90 ms.
  for (const std::string& entry : Split(fakePings, ',')) {
    const auto eq = entry.find('=');
    long long ms = 0;
    if (eq == std::string::npos || !ToInt(entry.substr(eq + 1), 0, 10000, ms)) return error = "bad --fake-ping", false;
    bool found = false;
    for (RegionConfig& r : config.regions) {
      if (r.code == entry.substr(0, eq)) {
        r.fakePingMs = static_cast<int>(ms);
        found = true;
      }
    }
    if (!found) return error = "--fake-ping names an unknown region: " + entry.substr(0, eq), false;
  }
  return true;
}

}  // namespace roomserver
