// One 60 Hz frame of a headless ride: the player car driven by the autopilot, the
// map's traffic at its own amount, physics and the sound, over a 60 s ride (median
// and p99 per frame), and the program's peak resident memory. The camera is off:
// headless nothing is drawn, and the frame's logic is what is measured.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/StartFlow.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"

namespace {

void BM_RideFrame(benchmark::State& state) {
  engine::test::TestEngine t;
  engine::Random::InitState(1);
  app::CommandLine options;  // laneshift --headless --scene Lakeside --car rookie
  options.headless = true;
  options.scene = "Lakeside";
  options.car = "rookie";
  app::RegisterGame(options);
  app::RideRunner ride(true);
  engine::Engine::Boot();
  t.StepUntil(&app::StartFlow::Arrived, 600);
  if (engine::Camera* camera = engine::Camera::Main()) camera->SetEnabled(false);

  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine::Engine::RunFrame();
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  state.counters["distance_m"] = ride.Summary().distance;
  state.counters["errors"] = ride.Summary().errors;
}
BENCHMARK(BM_RideFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
