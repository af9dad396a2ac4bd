/*
 * Measures how a room server relays streams under load. It connects simulated players, fills the
 * rooms, then lets worker threads send streams at a fixed rate while each player records what it
 * receives. Each stream carries its send time, which receivers compare with the same clock, so
 * sender and receiver must run in this process. One thread services the clients during setup and
 * shutdown; in between each player belongs to one worker, and the totals are read after the
 * workers are joined.
 */
#include "tools/roomserver/LoadRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/rooms/RoomClient.h"
#include "tools/roomserver/RoomServerConfig.h"

namespace roomserver {

using platform::rooms::RoomClient;

namespace {

using Clock = std::chrono::steady_clock;

// Signed 32-bit microseconds cover about 35 minutes from the epoch, setup included.
std::int32_t MicrosSince(Clock::time_point epoch) {
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - epoch).count());
}

// Both the client and its own listener. The constructor hands out its address, so a player must
// not move; Run holds each one through a unique_ptr.
struct Player : platform::rooms::RoomClientListener {
  RoomClient client;
  Clock::time_point epoch;
  // Set only for the streaming phase, so batches that arrive during setup or after the end do not
  // count.
  bool measuring = false;
  std::vector<float> delaysMs;
  std::uint64_t received = 0, sent = 0;
  // The byte count before streaming, subtracted later so that connecting and joining stay out of
  // the result.
  std::uint64_t bytesAtStart = 0;
  bool failed = false;

  Player() { client.SetListener(this); }
  void OnStreams(const platform::rooms::StreamBatchMsg& batch) override {
    if (!measuring) return;
    for (const auto& entry : batch.entries) {
      if (entry.values.empty()) continue;
      // Relies on Stream putting the send time last as a 32-bit integer; entries that end in
      // another type are skipped.
      const auto* sentAt = std::get_if<std::int32_t>(&entry.values.back());
      if (!sentAt) continue;
      // Microseconds to milliseconds: a difference of 2500 is recorded as 2.5.
      delaysMs.push_back(static_cast<float>(MicrosSince(epoch) - *sentAt) / 1000.0f);
      ++received;
    }
  }
  void OnJoinRoomFailed(platform::rooms::RoomErrorCode, const std::string&) override { failed = true; }
  void OnCreateRoomFailed(platform::rooms::RoomErrorCode, const std::string&) override { failed = true; }
  void OnDisconnected(platform::rooms::DisconnectCause) override { failed = true; }
  std::uint64_t Bytes() const { return client.BytesSent() + client.BytesReceived(); }
};

// A player car's stream, with the send time last.
platform::rooms::RoomArray Stream(float t, std::int32_t sentAt) {
  return {platform::rooms::Vec3{0.0f, 0.0f, 30.0f},
          platform::rooms::Quat{0.0f, 0.0f, 0.0f, 1.0f},
          platform::rooms::Vec3{t, 0.5f, t * 30.0f},
          3200.0f + t,
          2.5f,
          0.0f,
          1200.0f + t * 30.0f,
          true,
          false,
          false,
          false,
          sentAt};
}

// Services the players of a thread until `done` or the time-out.
template <typename Done>
bool ServiceUntil(std::vector<Player*>& players, Done done, double timeoutSeconds) {
  // Returns true as soon as the condition holds after a round of servicing, false on time-out. The
  // short sleep keeps the wait from using a whole core.
  const auto until = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (Clock::now() < until) {
    for (Player* p : players) p->client.Service();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace

LoadResult LoadRun::Run(const LoadOptions& options) {
  LoadResult result;
  const int total = options.rooms * options.playersPerRoom;
  result.players = total;
  const Clock::time_point epoch = Clock::now();
  std::vector<std::unique_ptr<Player>> players;
  for (int i = 0; i < total; ++i) {
    players.push_back(std::make_unique<Player>());
    players.back()->epoch = epoch;
  }
  platform::rooms::ClientSettings settings;
  settings.host = options.host;
  settings.port = options.port;
  settings.appId = RoomServerConfig::kDefaultAppId;
  settings.gameVersion = RoomServerConfig::kDefaultGameVersion;
  settings.fixedRegion = "eu";

  // Connected and in rooms, one thread: the rooms' creators first.
  std::vector<Player*> all;
  for (auto& p : players) all.push_back(p.get());
  for (Player* p : all) p->client.Connect(settings);
  if (!ServiceUntil(all, [&] {
        return std::all_of(all.begin(), all.end(), [](Player* p) { return p->client.IsConnectedAndReady(); });
      }, 20.0)) {
    result.error = "not every player connected";
    return result;
  }
  auto roomName = [](int room) { return "load" + std::to_string(room); };
  for (int r = 0; r < options.rooms; ++r) {
    // The first player of each block creates the room: with 4 players per room, room 2 belongs to
    // player 8.
    all[static_cast<std::size_t>(r * options.playersPerRoom)]->client.OpCreateRoom(roomName(r), {4, true, true});
  }
  auto creatorsIn = [&] {
    for (int r = 0; r < options.rooms; ++r) {
      if (!all[static_cast<std::size_t>(r * options.playersPerRoom)]->client.InRoom()) return false;
    }
    return true;
  };
  // Joining starts only when each room exists, since a join names a room made by another client.
  if (!ServiceUntil(all, creatorsIn, 20.0)) {
    result.error = "not every room was created";
    return result;
  }
  for (int i = 0; i < total; ++i) {
    // With 4 players per room, players 9, 10 and 11 join "load2", and player 8 is skipped as its
    // creator.
    if (i % options.playersPerRoom != 0) all[static_cast<std::size_t>(i)]->client.OpJoinRoom(roomName(i / options.playersPerRoom));
  }
  auto everyoneIn = [&] {
    return std::all_of(all.begin(), all.end(), [&](Player* p) {
      // Each client must itself see the full room, so no stream is sent before its receivers are
      // present. InRoom is tested first because the room is read right after it.
      return p->client.InRoom() && p->client.CurrentRoom()->PlayerCount() == options.playersPerRoom;
    });
  };
  if (!ServiceUntil(all, everyoneIn, 20.0) ||
      std::any_of(all.begin(), all.end(), [](Player* p) { return p->failed; })) {
    result.error = "not every player joined its room";
    return result;
  }

  // Streaming: each thread its share of the players, each player at the rate.
  const int threads = std::max(1, std::min(options.threads, total));
  const auto period = std::chrono::duration<double>(1.0 / options.rate);
  for (Player* p : all) {
    // Baselines and flags are set before the workers start, so they need no lock.
    p->bytesAtStart = p->Bytes();
    p->measuring = true;
  }
  if (options.streamingStarted) options.streamingStarted();
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      std::vector<Player*> mine;
      // The next send time of each player in mine, by the same index. With 8 players and a period
      // of 100 ms, player 2 starts 25 ms after the start.
      std::vector<Clock::time_point> next;
      // Deals the players out in turn: of 8 players and 3 threads, worker 1 gets 1, 4 and 7.
      for (int i = w; i < total; i += threads) {
        mine.push_back(all[static_cast<std::size_t>(i)]);
        // Spread the players' send times over the period.
        next.push_back(start + std::chrono::duration_cast<Clock::duration>(period * (static_cast<double>(i) / total)));
      }
      while (Clock::now() < end) {
        for (std::size_t k = 0; k < mine.size(); ++k) {
          Player* p = mine[k];
          if (Clock::now() >= next[k]) {
            // Steps from the planned time, not from now, so a late send does not lower the average
            // rate; a player that is behind catches up by one send per pass.
            next[k] += std::chrono::duration_cast<Clock::duration>(period);
            const float t = std::chrono::duration<float>(Clock::now() - start).count();
            const std::int32_t viewId = p->client.LocalActor() * 1000 + 1;
            // The send time is taken while the stream is built, and only sends the client accepts
            // are counted.
            if (p->client.SendStreams({{viewId, Stream(t, MicrosSince(epoch))}})) ++p->sent;
            p->client.Flush();
          }
          // Serviced on each pass, whether or not a send was due, so that receiving does not wait
          // for the send rate.
          p->client.Service();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  for (auto& t : workers) t.join();
  // The time that really passed, including the workers' last pass, is used for the rates instead
  // of the requested length.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (options.streamingEnded) options.streamingEnded();
  // What is still on its way arrives, but no longer counts.
  for (Player* p : all) p->measuring = false;

  std::vector<float> delays;
  std::uint64_t bytes = 0;
  for (Player* p : all) {
    delays.insert(delays.end(), p->delaysMs.begin(), p->delaysMs.end());
    // Bytes sent and received both count, so a relayed stream adds to its sender and to each of
    // its receivers.
    bytes += p->Bytes() - p->bytesAtStart;
    result.streamsSent += p->sent;
    result.streamsReceived += p->received;
  }
  result.seconds = seconds;
  result.bytesPerPlayerPerSecond = static_cast<double>(bytes) / total / seconds;
  // Without samples the delay fields keep their initial values.
  if (!delays.empty()) {
    std::sort(delays.begin(), delays.end());
    // With 200 sorted samples the median is at index 100 and the 99th percentile at 198; a single
    // sample serves as both.
    result.relayP50Ms = delays[delays.size() / 2];
    result.relayP99Ms = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
    result.relayMaxMs = delays.back();
  }
  // Each stream should reach everyone else in the room: 1000 sent in rooms of 4 make 3000
  // expected, and 2940 received give 0.98. Rooms of one player expect nothing and report 0.
  const double expected = static_cast<double>(result.streamsSent) * (options.playersPerRoom - 1);
  result.deliveredShare = expected > 0 ? static_cast<double>(result.streamsReceived) / expected : 0.0;
  for (Player* p : all) p->client.Disconnect();
  // Gives the clients up to two seconds to leave. The outcome is ignored because the measurements
  // are already complete.
  ServiceUntil(all, [&] {
    return std::all_of(all.begin(), all.end(),
                       [](Player* p) { return p->client.State() == platform::rooms::ClientState::Disconnected; });
  }, 2.0);
  result.ok = true;
  return result;
}

}  // namespace roomserver
