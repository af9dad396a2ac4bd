// Frame overhead of the main loop with 1,000 active behaviours (median and p99 per frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

namespace {

// Each callback does a single addition, so the time of a frame is mostly what the engine spends
// reaching a thousand objects. The benchmark steps the engine twice before timing, then takes one
// sample per RunFrame and sorts them for its counters.
struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += engine::Time::DeltaTime(); }
  void FixedUpdate() override { angle -= 0.001f; }
};

void BM_FrameWithThousandBehaviours(benchmark::State& state) {
  engine::test::TestEngine t;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  t.Step(2);
  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine::Engine::RunFrame();
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  // Multiplying before dividing keeps the integer result useful: 5000 samples give index 4950.
  state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}
BENCHMARK(BM_FrameWithThousandBehaviours)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
