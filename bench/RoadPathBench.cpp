// Cost of the nearest-distance query on a shipped road, which the player car and
// every active traffic car make once per frame: the windowed search (plain for the
// player car, optimized for traffic cars) of a body driving round the loop, and the
// whole-road scan a car makes when it has no index yet.

#include <benchmark/benchmark.h>

#include <vector>

#include "driving/roads/RoadDefinition.h"
#include "driving/roads/RoadPathGenerator.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

namespace {

using driving::VertexPath;

void BM_ClosestDistanceWindowed(benchmark::State& state) {
  const bool optimized = state.range(0) != 0;
  engine::test::TestEngine t;
  auto paths = driving::RoadPathGenerator::CreateRoadPaths(driving::RoadDefinition::Load("Roads/Lakeside"));
  VertexPath& path = paths.pathOrig->Path();
  // One lap in frames of 0.5 m (108 km/h at 60 frames a second).
  std::vector<engine::Vector3> lap;
  for (float d = 0.0f; d < path.length; d += 0.5f) lap.push_back(path.GetLinePositionAtDistance(d, 1.75f));
  engine::Vector2 found = path.GetClosestDistance(lap[0], -1, false);
  std::size_t frame = 0;
  for (auto _ : state) {
    found = path.GetClosestDistance(lap[frame], static_cast<int>(found.y), optimized);
    frame = (frame + 1) % lap.size();
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(optimized ? "optimized window" : "plain window");
}
BENCHMARK(BM_ClosestDistanceWindowed)->Arg(0)->Arg(1);

void BM_ClosestDistanceWholeRoad(benchmark::State& state) {
  engine::test::TestEngine t;
  auto paths = driving::RoadPathGenerator::CreateRoadPaths(driving::RoadDefinition::Load("Roads/Lakeside"));
  VertexPath& path = paths.pathOrig->Path();
  const engine::Vector3 body = path.GetLinePositionAtDistance(path.length / 3.0f, 1.75f);
  for (auto _ : state) benchmark::DoNotOptimize(path.GetClosestDistance(body, -1, false));
  state.counters["vertices"] = path.NumPoints();
}
BENCHMARK(BM_ClosestDistanceWholeRoad);

}  // namespace

BENCHMARK_MAIN();
