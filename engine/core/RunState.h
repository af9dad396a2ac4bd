#pragma once
// RunState<T>(): state a module (engine or game) keeps for one engine run. It is made on
// first use, dropped when the engine shuts down, and made afresh in the next run, so
// every run (and every test) starts from scratch. Main thread only.

#include <optional>

#include "engine/core/Engine.h"

namespace engine {

template <typename T>
T& RunState() {
  static std::optional<T> state;
  static long long run = -1;
  if (!state || run != Engine::RunCount()) {
    state.emplace();
    run = Engine::RunCount();
    if (Engine::IsInitialized()) Engine::AddShutdownHook([] { state.reset(); });
  }
  return *state;
}

}  // namespace engine
