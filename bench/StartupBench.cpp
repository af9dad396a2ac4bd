// From the program's start to the first frame of "Menu", headless: `laneshift
// --headless --frames N` with N the frames the start takes (InitScene, the
// preloader, the loading screen through "Empty"), as a separate process each run, so
// loading the program, the engine's start-up and the shut-down count. Median of the
// runs; the goal is at most 1 s (Android calls a warm start slow from 2 s).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/StartFlow.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

namespace {

// The frame on which "Menu" is first active, counted in this process.
long long FramesToMenu() {
  engine::test::TestEngine t;
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  long long frames = 0;
  while (engine::SceneManager::GetActiveScene().Name() != "Menu" && frames < 6000) {
    engine::Engine::RunFrame();
    ++frames;
  }
  return frames;
}

void BM_StartToMenu(benchmark::State& state) {
  const long long frames = FramesToMenu();
  const auto data = std::filesystem::temp_directory_path() / "laneshift-startup-bench";
  std::filesystem::remove_all(data);
  const std::string command = std::string("'") + LANESHIFT_BINARY + "' --headless --frames " + std::to_string(frames) +
                              " --data '" + data.string() + "' 2>/dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FILE* out = popen(command.c_str(), "r");
    std::string summary;
    char line[4096];
    while (out && std::fgets(line, sizeof line, out)) summary = line;
    const int code = out ? pclose(out) : -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 0 || summary.find("\"scene\":\"Menu\"") == std::string::npos) {
      state.SkipWithError(("the start did not reach Menu: " + summary).c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["frames"] = static_cast<double>(frames);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartToMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
