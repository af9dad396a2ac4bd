// One 60 Hz frame of a map scene's traffic and physics over a 60 s ride, the
// tracked point moving at 180 km/h (median and p99 per frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace {

// Drives a scene through real engine frames and times each frame itself, because the framework
// alone would report only a mean and not the median or the 99th percentile.
void BM_TrafficFrame(benchmark::State& state) {
  engine::test::TestEngine t;
  engine::Random::InitState(1);
  auto* systems = engine::GameObject::Create("Systems");
  systems->AddComponent<framework::GameContext>()->networkManager =
      systems->AddComponent<multiplayer::NetworkManager>();
  // Keeps the systems object, with its context and network manager, alive through the scene load
  // below.
  engine::Object::DontDestroyOnLoad(systems);
  driving::TrafficCarTemplates::Register();
  driving::MapSceneBuilder::RegisterMapScenes();
  engine::SceneManager::LoadScene("Lakeside");
  t.Step(1);
  auto* traffic = engine::GameObject::FindWithTag("Traffic")->GetComponent<driving::Traffic>();
  const float length = traffic->path->Path().length;
  float distance = 100.0f;
  // The start position is set before the restart, so the traffic restarts around it.
  traffic->trafficDistPos[0] = distance + 200.0f;
  traffic->Restart();

  std::vector<double> frames;
  for (auto _ : state) {
    // 180 km/h is 50 m/s, so a frame at 60 Hz moves 50 / 60, about 0.83 m, and 3600 frames cover
    // 3000 m. The remainder keeps the distance below the path's length.
    distance = std::fmod(distance + 50.0f / 60.0f, length);
    traffic->trafficDistPos[0] = distance + 200.0f;
    auto start = std::chrono::steady_clock::now();
    engine::Engine::RunFrame();
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  // With 3600 sorted frames this reads index 3564; the minimum keeps the index inside the list.
  state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}
BENCHMARK(BM_TrafficFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
