/*
 * Drives coroutines as tasks, each a stack of frames with the innermost routine on top. Start runs
 * a routine at once up to its first wait; later Resume calls step the tasks whose top frame has
 * finished waiting for that phase. One shared scheduler holds the tasks and the pass counts that
 * phase waits are stamped with. An ended task is only marked finished, and Resume drops it from
 * the list afterwards.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

struct RoutineTask {
  std::vector<Routine::Handle> stack;  // innermost routine last
  // Kept beside host to tell a routine without a host from one whose host is gone; it is compared,
  // not dereferenced.
  const Behaviour* hostRaw = nullptr;
  Ref<Behaviour> host;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;

  void DestroyFrames() {
    while (!stack.empty()) {
      auto h = stack.back();
      stack.pop_back();
      h.destroy();
    }
  }
  ~RoutineTask() { DestroyFrames(); }
};

namespace {
struct Scheduler {
  std::vector<std::shared_ptr<RoutineTask>> tasks;
  std::array<long long, 3> passes{0, 0, 0};
};
Scheduler& Sched() {
  static Scheduler s;
  return s;
}
}  // namespace

// Stamped in frame 10, the wait can end in frame 11 at the earliest, as Ready wants a greater
// count.
Wait MakeFrameWait() {
  Wait w;
  w.afterFrame = Time::FrameCount();
  return w;
}

// Resume raises the count before it checks waits: one stamped 4 ends in pass 5, one made during
// pass 5 ends in pass 6.
Wait MakePhaseWait(WakePhase phase) {
  Wait w;
  w.phase = phase;
  w.afterPass = Sched().passes[static_cast<int>(phase)];
  return w;
}

Wait MakeScaledTimeWait(float seconds) {
  Wait w = MakeFrameWait();
  double until = Clock().time + seconds;
  w.ready = [until] { return Clock().time >= until; };
  return w;
}

Wait MakePollWait(std::function<bool()> ready) {
  Wait w = MakeFrameWait();
  w.ready = std::move(ready);
  return w;
}

}  // namespace detail

using detail::RoutineTask;
using detail::Sched;

bool WaitForSecondsRealtime::KeepWaiting() {
  double now = Time::RealtimeSinceStartup();
  // A negative until_ means not started. First asked at 10.0 with 0.5 seconds, it waits until
  // 10.5, then clears the deadline so the next wait starts afresh.
  if (until_ < 0.0) until_ = now + seconds_;
  bool keep = now < until_;
  if (!keep) Reset();
  return keep;
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
  // The copy shares ownership of the task, so the poll outlives the caller's handle; an empty
  // handle does not wait.
  RoutineHandle copy = other;
  return Await(detail::MakePollWait([copy] { return !copy.IsRunning(); }));
}

bool RoutineHandle::IsRunning() const { return task_ && !task_->finished && !task_->stopRequested; }

namespace {

// A running task is inside resume(), where its frame must not be destroyed; Step frees the frames
// once control returns.
void Finish(RoutineTask& task) {
  task.finished = true;
  if (!task.running) task.DestroyFrames();
}

// Runs the task until its innermost routine suspends on a wait, or it ends.
void Step(const std::shared_ptr<RoutineTask>& task) {
  task->running = true;
  while (!task->stack.empty() && !task->stopRequested) {
    auto h = task->stack.back();
    h.resume();
    if (task->stopRequested) break;
    auto& p = h.promise();
    // Tested before done(), since a routine that threw is also at its final suspend point and
    // would pass for a normal end.
    if (p.error) {
      if (task->stack.size() > 1) {  // the caller gets it where it awaited this routine
        std::exception_ptr error = std::exchange(p.error, nullptr);
        task->stack.pop_back();
        h.destroy();
        task->stack.back().promise().resumeError = error;
        continue;
      }
      Debug::LogException(p.error);
      task->stopRequested = true;
      break;
    }
    if (h.done()) {
      task->stack.pop_back();
      h.destroy();
      continue;  // the caller goes on at once
    }
    if (p.child) {
      task->stack.push_back(std::exchange(p.child, nullptr));
      continue;  // a nested routine's first step runs at once
    }
    break;  // suspended on a wait
  }
  task->running = false;
  if (task->stopRequested || task->stack.empty()) {
    task->finished = true;
    task->DestroyFrames();
  }
}

bool Ready(const RoutineTask& task, detail::WakePhase phase) {
  const auto& w = task.stack.back().promise().wait;
  if (w.phase != phase) return false;
  if (phase == detail::WakePhase::Update) {
    if (Time::FrameCount() <= w.afterFrame) return false;
  } else if (Sched().passes[static_cast<int>(phase)] <= w.afterPass) {
    return false;
  }
  return !w.ready || w.ready();
}

}  // namespace

RoutineHandle Routines::Start(Routine routine, Behaviour* host) {
  auto handle = routine.Release();
  if (!handle) return {};
  if (host && !host->gameObject()->ActiveInHierarchy()) {
    handle.destroy();
    Debug::LogError(Str("Routine couldn't be started because the game object '", host->gameObject()->Name(),
                        "' is inactive"));
    return {};
  }
  auto task = std::make_shared<RoutineTask>();
  task->stack.push_back(handle);
  task->hostRaw = host;
  task->host = host;
  // Listed before its first step, so a StopAll made from inside that step finds it.
  Sched().tasks.push_back(task);
  Step(task);
  return RoutineHandle(task);
}

void Routines::Stop(const RoutineHandle& handle) {
  auto& task = handle.Task();
  if (!task || task->finished) return;
  task->stopRequested = true;
  Finish(*task);
}

// A null host matches the routines that were started without one.
void Routines::StopAll(const Behaviour* host) {
  for (auto& task : Sched().tasks) {
    if (task->hostRaw == host && !task->finished) {
      task->stopRequested = true;
      Finish(*task);
    }
  }
}

void Routines::StopEverything() {
  // Moved out first, so a routine started by a frame's destructor lands in the fresh list, not the
  // one being walked.
  auto tasks = std::move(Sched().tasks);
  Sched() = {};
  for (auto& task : tasks) {
    task->stopRequested = true;
    Finish(*task);
  }
}

std::size_t Routines::RunningCount() {
  return static_cast<std::size_t>(std::count_if(Sched().tasks.begin(), Sched().tasks.end(),
                                                [](auto& t) { return !t->finished; }));
}

void Routines::Resume(detail::WakePhase phase) {
  auto& s = Sched();
  ++s.passes[static_cast<int>(phase)];
  // Stepped routines may start or stop others. The copy keeps the loop valid and the tasks alive;
  // routines started meanwhile wait for a later pass.
  auto snapshot = s.tasks;
  for (auto& task : snapshot) {
    if (task->finished || task->stopRequested || task->running || task->stack.empty()) continue;
    if (task->hostRaw && !task->host) {  // host destroyed without telling us
      task->stopRequested = true;
      Finish(*task);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(*task, phase);
    } catch (...) {
      Debug::LogException(std::current_exception());
      task->stopRequested = true;
      Finish(*task);
      continue;
    }
    if (ready) Step(task);
  }
  std::erase_if(s.tasks, [](auto& t) { return t->finished; });
}

}  // namespace engine
