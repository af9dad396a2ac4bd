#pragma once
// The one thread-safe entry into the engine: Post queues an action from any
// thread; the main loop runs the queue once per frame, each action guarded.
// Actions must not be posted with captured engine objects they touch off-thread.

#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> action);
  static bool IsMainThread();

  // Engine loop.
  static void Drain();
  static void Reset();  // clears the queue and binds the main thread to the caller
};

}  // namespace engine
