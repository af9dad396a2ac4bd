// One 60 Hz frame of a headless ride: the player car driven by the autopilot, the
// map's traffic at its own amount, physics and the sound, the whole HUD with its
// scoring, bonuses and panels, the car hunt's target in the traffic, over a 60 s ride
// (median and p99 per frame), and the program's peak resident memory. The same run
// times each physics step alone: the fixed step's work (the behaviours' physics-step
// calls with their casts, and the world's step with its contact callbacks), and of it
// the world's step by itself; frame_per_physics_step is the mean frame over the mean
// physics step. The camera is off: headless nothing is drawn, and the frame's logic is
// what is measured. At the end the ride's results open and its coins are banked: the
// ride's score, the coins banked and the balance after.
//
// Goals: median at most 250 us, p99 at most 1000 us, frame_per_physics_step at most
// 1.5, peak resident memory under 150 MB.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/StartFlow.h"
#include "driving/car/Car.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/Engine.h"
#include "framework/context/GameContext.h"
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

  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
  };
  // The fixed-step phase of each frame: from the end of the input hooks to the first
  // update hook; and how many steps it made.
  double physicsTotal = 0.0;
  int physicsSteps = 0;
  Clock::time_point phaseStart;
  const int fixedFrom = engine::Engine::AddFrameHook(engine::FramePhase::Input, [&] { phaseStart = Clock::now(); }, 1 << 30);
  const int fixedTo = engine::Engine::AddFrameHook(engine::FramePhase::Update, [&] { physicsTotal += micros(phaseStart); },
                                                   -(1 << 30));
  const int counted = engine::Engine::AddFrameHook(engine::FramePhase::FixedStep, [&] { ++physicsSteps; }, 2);
  // Around the physics world's step (order 0 of the fixed-step phase).
  std::vector<double> steps;
  Clock::time_point stepStart;
  const int before = engine::Engine::AddFrameHook(engine::FramePhase::FixedStep, [&] { stepStart = Clock::now(); }, -1);
  const int after = engine::Engine::AddFrameHook(engine::FramePhase::FixedStep, [&] { steps.push_back(micros(stepStart)); }, 1);

  std::vector<double> frames;
  for (auto _ : state) {
    auto start = Clock::now();
    engine::Engine::RunFrame();
    frames.push_back(micros(start));
  }
  for (int hook : {fixedFrom, fixedTo, counted, before, after}) engine::Engine::RemoveFrameHook(hook);
  auto mean = [](const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  };
  const double physicsStep = physicsTotal / std::max(physicsSteps, 1);
  state.counters["physics_step_us"] = physicsStep;
  state.counters["world_step_us"] = mean(steps);
  state.counters["frame_per_physics_step"] = mean(frames) / std::max(physicsStep, 1e-9);
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  // The ride ends with its results; its coins are banked.
  ride.Run(0);
  const app::RideSummary summary = ride.Summary();
  state.counters["distance_m"] = summary.distance;
  state.counters["score"] = summary.score;
  state.counters["coinsBanked"] = summary.coinsBanked;
  state.counters["balance"] = summary.balance;
  state.counters["errors"] = summary.errors;
}
BENCHMARK(BM_RideFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
