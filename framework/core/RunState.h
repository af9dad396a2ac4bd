#pragma once
// RunState<T>(): state a framework module keeps for one engine run. It is made on
// first use, dropped when the engine shuts down, and made afresh in the next run, so
// every run (and every test) starts from scratch. Main thread only.

#include <optional>

#include "engine/core/Engine.h"

namespace framework {

template <typename T>
T& RunState() {
  static std::optional<T> state;
  static long long run = -1;
  if (!state || run != engine::Engine::RunCount()) {
    state.emplace();
    run = engine::Engine::RunCount();
    if (engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { state.reset(); });
  }
  return *state;
}

}  // namespace framework
