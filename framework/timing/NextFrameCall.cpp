#include "framework/timing/NextFrameCall.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/utils/Utils.h"

namespace framework {
namespace {

struct CallQueue {
  std::mutex mutex;
  std::vector<engine::Action<>> queue;  // under the mutex
  std::atomic<bool> pending{false};     // the queue may hold actions
  // Main thread only:
  std::vector<engine::Action<>> buffer;
  long long lastRunFrame = -1;
  long long hookedRun = -1;  // the engine run whose shutdown clears the queue
  long long closedRun = -1;  // the engine run that is shutting down

  CallQueue() {
    queue.reserve(8);
    buffer.reserve(8);
  }
};

// Lives until exit: other threads may still call in while statics are destroyed.
CallQueue& Q() {
  static CallQueue* q = new CallQueue();
  return *q;
}

void SavePreferenceStore() { engine::PlayerPrefs::Save(); }

bool Queued(const CallQueue& q, const engine::Action<>& action) {
  return std::find(q.queue.begin(), q.queue.end(), action) != q.queue.end();
}

}  // namespace

void NextFrameCall::Add(engine::Action<> action) { Enqueue(std::move(action), false); }
void NextFrameCall::AddOneTimeCall(engine::Action<> action) { Enqueue(std::move(action), true); }
void NextFrameCall::SavePrefs() { AddOneTimeCall(engine::Action<>(&SavePreferenceStore)); }

bool NextFrameCall::Contains(const engine::Action<>& action) {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return Queued(q, action);
}

bool NextFrameCall::ValidateCall(const engine::Action<>& action) {
  // Compared, not tested for life: reading a bound object's life is for the main thread.
  if (action == engine::Action<>{}) {
    engine::Debug::LogError("NextFrameCall Please remove call to empty Action");
    return true;
  }
  return false;
}

void NextFrameCall::Enqueue(engine::Action<> action, bool oneTime) {
  if (ValidateCall(action)) return;
  auto& q = Q();
  bool mainThread = engine::MainThread::IsMainThread();
  if (mainThread && q.closedRun == engine::Engine::RunCount()) return;  // the engine is stopping
  bool added = false;
  {
    std::lock_guard lock(q.mutex);
    if (!oneTime || !Queued(q, action)) {
      q.queue.push_back(std::move(action));
      added = true;
    }
    q.pending = true;
  }
  if (added) engine::MainThread::Post(&NextFrameCall::RunQueue);
  if (mainThread) EnsureAgent();
}

void NextFrameCall::EnsureAgent() {
  auto& q = Q();
  long long run = engine::Engine::RunCount();
  if (!engine::Engine::IsInitialized() || q.closedRun == run) return;
  if (q.hookedRun != run) {
    // What is still queued when the engine stops belongs to that run.
    q.hookedRun = run;
    engine::Engine::AddShutdownHook([] {
      auto& queue = Q();
      std::lock_guard lock(queue.mutex);
      queue.queue.clear();
      queue.pending = false;
      queue.lastRunFrame = -1;
      queue.closedRun = engine::Engine::RunCount();
    });
  }
  try {
    CheckAgent();
  } catch (...) {
    Utils::LogException(std::current_exception(), "NextFrameCall");
  }
}

void NextFrameCall::RunQueue() {
  auto& q = Q();
  if (!q.pending.load()) return;
  long long frame = engine::Time::FrameCount();
  if (q.lastRunFrame == frame) return;  // a later post runs it in the next frame
  EnsureAgent();
  NextFrameCall* agent = Instance();
  if (!agent || !agent->IsActiveAndEnabled()) {
    engine::MainThread::Post(&NextFrameCall::RunQueue);  // try again next frame
    return;
  }
  q.lastRunFrame = frame;
  {
    std::lock_guard lock(q.mutex);
    q.buffer.insert(q.buffer.end(), q.queue.begin(), q.queue.end());
    q.queue.clear();
    q.pending = false;
  }
  for (auto& action : q.buffer) {
    try {
      action();
    } catch (...) {
      Utils::LogException(std::current_exception(), "NextFrameCall");
    }
  }
  q.buffer.clear();
}

}  // namespace framework
