// One room server process under load: 50 rooms of 4 simulated players, each
// streaming its car at 30 Hz for 60 s (change with --rooms N --players N --rate HZ
// --seconds S before the benchmark's own flags). It reports the bandwidth per
// player (sent and received; goal at most 20 KB/s), the server's CPU time per room
// and the relay delay on loopback (median and 99th percentile), and whether every
// stream arrived. Run by hand: build/default/bench/RoomLoadBench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/RoomTestServers.h"
#include "tools/roomserver/LoadRun.h"

namespace {

roomserver::LoadOptions g_options;

// User and system CPU seconds of a process so far.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_RoomServerLoad(benchmark::State& state) {
  for (auto _ : state) {
    roomtest::RoomServerProcess server({"--max-connections", "4095"});
    if (!server.Started()) {
      state.SkipWithError("the room server did not start");
      return;
    }
    roomserver::LoadOptions options = g_options;
    options.port = server.Port();
    double cpuStart = 0, cpuEnd = 0;
    options.streamingStarted = [&] { cpuStart = CpuSeconds(server.Pid()); };
    options.streamingEnded = [&] { cpuEnd = CpuSeconds(server.Pid()); };
    const roomserver::LoadResult r = roomserver::LoadRun::Run(options);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    const double cpu = cpuEnd - cpuStart;
    state.counters["players"] = r.players;
    state.counters["KB_per_player_s"] = r.bytesPerPlayerPerSecond / 1024.0;
    state.counters["server_cpu_pct"] = 100.0 * cpu / r.seconds;
    state.counters["server_cpu_ms_per_room_s"] = 1000.0 * cpu / r.seconds / options.rooms;
    state.counters["relay_p50_ms"] = r.relayP50Ms;
    state.counters["relay_p99_ms"] = r.relayP99Ms;
    state.counters["relay_max_ms"] = r.relayMaxMs;
    state.counters["delivered_pct"] = 100.0 * r.deliveredShare;
    std::printf("room load: %d rooms x %d players at %d Hz for %.1f s: %.2f KB/s per player (goal <= 20), "
                "server CPU %.2f%% (%.3f ms per room per s), relay p50 %.2f ms, p99 %.2f ms, %.2f%% delivered\n",
                options.rooms, options.playersPerRoom, options.rate, r.seconds, r.bytesPerPlayerPerSecond / 1024.0,
                100.0 * cpu / r.seconds, 1000.0 * cpu / r.seconds / options.rooms, r.relayP50Ms, r.relayP99Ms,
                100.0 * r.deliveredShare);
  }
}
BENCHMARK(BM_RoomServerLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Takes the load's own flags out of the command line.
void ReadOptions(int& argc, char** argv) {
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](auto& out) {
      if (i + 1 < argc) out = static_cast<std::remove_reference_t<decltype(out)>>(std::stod(argv[++i]));
    };
    if (a == "--rooms") {
      next(g_options.rooms);
    } else if (a == "--players") {
      next(g_options.playersPerRoom);
    } else if (a == "--rate") {
      next(g_options.rate);
    } else if (a == "--seconds") {
      next(g_options.seconds);
    } else {
      rest.push_back(argv[i]);
    }
  }
  for (std::size_t i = 0; i < rest.size(); ++i) argv[i] = rest[i];
  argc = static_cast<int>(rest.size());
}

}  // namespace

int main(int argc, char** argv) {
  ReadOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
