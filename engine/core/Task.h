#pragma once
// Task: the outcome of work that runs over several frames and that others await:
// completed or not, and the exception it failed with. Routines co_await a Task until
// it has completed; a faulted task rethrows its exception there.
//
//   engine::Task load = engine::Task::Run(LoadLevel());   // first step runs at once
//   co_await load;                                        // in another routine
//   if (load.IsFaulted()) ...
//
// Task::Run starts the routine on the engine's scheduler without a host, so it
// survives scene changes; an exception that leaves it faults the task instead of
// being logged. A task whose routine is stopped before its end (engine shut-down)
// completes faulted with TaskCanceled. Copies share one outcome. Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class TaskCanceled : public std::runtime_error {
 public:
  TaskCanceled() : std::runtime_error("the task was stopped before it completed") {}
};

class Task {
 public:
  // An empty task counts as completed.
  Task() = default;

  static Task Run(Routine routine);
  static Task Completed();
  static Task FromException(std::exception_ptr error);
  // A task that someone else completes (SetResult / SetException).
  static Task Pending();

  bool IsCompleted() const { return !state_ || state_->completed; }
  bool IsFaulted() const { return state_ && state_->error != nullptr; }
  std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }
  // The routine running the task; empty for tasks not made by Run.
  const RoutineHandle& Handle() const;

  // Completing a pending task; a completed one ignores both.
  void SetResult() const { Complete(nullptr); }
  void SetException(std::exception_ptr error) const { Complete(error ? error : std::make_exception_ptr(TaskCanceled())); }
  // Runs the callback when the task completes (at once when it has); its exception is logged.
  void ContinueWith(std::function<void(const Task&)> callback) const;

 private:
  struct State {
    bool completed = false;
    std::exception_ptr error;
    RoutineHandle routine;
    std::vector<std::function<void(const Task&)>> continuations;
  };
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static Routine Body(std::shared_ptr<State> state, Routine routine);
  void Complete(std::exception_ptr error) const;

  std::shared_ptr<State> state_;
};

}  // namespace engine
