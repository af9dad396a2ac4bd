/*
 * Starts each piece of work on its own thread and keeps the handles in per-run state until they
 * are joined.
 */
#include "platform/store/PluginThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace platform {
namespace {

struct Threads {
  std::mutex mutex;
  std::vector<std::thread> running;
  ~Threads() { Join(); }
  void Join() {
    std::vector<std::thread> joining;
    {
      // The lock covers just the swap: work that calls Run during the join can still take the
      // mutex instead of deadlocking.
      std::lock_guard lock(mutex);
      joining.swap(running);
    }
    for (auto& thread : joining) thread.join();
  }
};

}  // namespace

void PluginThread::Run(std::function<void()> work) {
  Threads& threads = engine::RunState<Threads>();
  std::lock_guard lock(threads.mutex);
  threads.running.emplace_back([work = std::move(work)] {
    // An exception leaving a thread function would end the process.
    try {
      work();
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  });
}

void PluginThread::JoinAll() { engine::RunState<Threads>().Join(); }

}  // namespace platform
