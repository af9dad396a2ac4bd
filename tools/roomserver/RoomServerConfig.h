#pragma once
// RoomServerConfig: how the room server runs, from its command line.
//
//   roomserver [--port N] [--bind ADDRESS] [--app-id ID] [--game-version V]
//              [--regions eu,us,asia] [--fake-ping eu=20,us=90] [--player-ttl SECONDS]
//              [--peer-timeout MS] [--max-connections N]
//
// It listens on 127.0.0.1 unless told another address. Port 0 takes a free port
// (the first line the server prints names it).

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace roomserver {

struct RegionConfig {
  std::string code;
  int fakePingMs = 0;  // added to every ping answer of the region
};

struct RoomServerConfig {
  // What the game ships with (its platform settings and network client settings).
  static constexpr const char* kDefaultAppId = "laneshift";
  static constexpr const char* kDefaultGameVersion = "1.0";

  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 5055;
  std::string appId = kDefaultAppId;
  std::string gameVersion = kDefaultGameVersion;
  std::vector<RegionConfig> regions{{"eu", 0}, {"us", 0}, {"asia", 0}};
  // How long a dropped or inactive actor keeps its place.
  std::uint32_t playerTtlMs = 30000;
  std::size_t maxConnections = 1024;
  // Silence after which a client counts as lost.
  std::uint32_t peerTimeoutMs = 10000;

  // Rate limits per connection.
  double operationsPerSecond = 60.0, operationsBurst = 120.0;
  double streamsPerSecond = 60.0, streamsBurst = 90.0;
  int maxFailedJoins = 5;  // failed joins by name within the window before a block
  std::uint32_t failedJoinWindowMs = 10000;
  std::uint32_t failedJoinBlockMs = 10000;

  std::size_t maxCachedEvents = 512;
  std::size_t maxPropertiesPerTable = 32;
  // Room events only the master may raise (spawn bot, place players).
  std::set<std::uint8_t> masterOnlyEventCodes{2, 3};
  // Room events that carry a network object id, and where in their payload: the id
  // must lie in the sender's range (spawn player car, spawn bot).
  std::map<std::uint8_t, std::size_t> objectIdFields{{1, 2}, {2, 2}};

  const RegionConfig* Region(const std::string& code) const;

  // Reads the arguments (without the program name); false with a message on error.
  static bool Parse(const std::vector<std::string>& args, RoomServerConfig& config, std::string& error);
  static const char* Usage();
};

}  // namespace roomserver
