/*
 * Queues callbacks under a mutex and runs them in posting order on the thread that calls Drain.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
  // The thread that first touches the queue counts as main until Reset rebinds it.
  std::thread::id mainThread = std::this_thread::get_id();
};
Queue& Q() {
  static Queue q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(Q().mutex);
  Q().actions.push_back(std::move(action));
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Q().mainThread; }

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(Q().mutex);
    // Swapped out so actions run unlocked: one that posts again would otherwise lock the mutex
    // twice. Its new action waits for the next Drain.
    batch.swap(Q().actions);
  }
  for (auto& action : batch) {
    try {
      action();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void MainThread::Reset() {
  std::lock_guard lock(Q().mutex);
  Q().actions.clear();
  Q().mainThread = std::this_thread::get_id();
}

}  // namespace engine
