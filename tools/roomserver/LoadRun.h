#pragma once
// LoadRun: a simulated load on a room server. Rooms of players join (the first of
// each creates its room, the others join it by name), then every player streams one
// car at a fixed rate for a while, as a player car's stream in a race (velocity,
// rotation, predicted position, rpm, steering, drift, distance, pedals, horn,
// smoke) with its send time appended. Clients run on a few threads, each client on
// one. It measures the bytes each player sent and received, how long the server
// took to relay a stream (send to receipt, on this machine's clock) and how many
// streams arrived against how many were due.

#include <cstdint>
#include <functional>
#include <string>

namespace roomserver {

struct LoadOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;
  int rooms = 50;
  int playersPerRoom = 4;
  int rate = 30;          // streams per second per player
  double seconds = 60.0;  // of streaming, after everyone is in
  int threads = 4;
  // Called when the streaming starts and when it ends (the measured window).
  std::function<void()> streamingStarted, streamingEnded;
};

struct LoadResult {
  bool ok = false;     // every player connected and joined its room
  std::string error;   // why not
  int players = 0;
  double seconds = 0;  // measured streaming time
  double bytesPerPlayerPerSecond = 0;  // sent and received, UDP payload
  double relayP50Ms = 0, relayP99Ms = 0, relayMaxMs = 0;
  std::uint64_t streamsSent = 0, streamsReceived = 0;
  // Streams received per stream expected (each is due to every other player of its room).
  double deliveredShare = 0;
};

class LoadRun {
 public:
  LoadRun() = delete;
  static LoadResult Run(const LoadOptions& options);
};

}  // namespace roomserver
