/*
 * Carries the outcome of a routine, or of work completed by hand, to those who wait for it. Run
 * wraps the routine in Body, which passes its end or its exception to Complete; that marks the
 * shared state and calls the continuations. Awaiting routines poll the same state instead.
 */
#include "engine/core/Task.h"

#include <utility>

#include "engine/core/Debug.h"

namespace engine {

namespace {
const RoutineHandle kNoRoutine;
}

Routine Task::Body(std::shared_ptr<State> state, Routine routine) {
  // Completes the task as cancelled when the routine's frames go away before its end.
  struct Guard {
    std::shared_ptr<State> state;
    // Runs after a normal end too, where completed is already true and nothing happens.
    ~Guard() {
      if (!state->completed) Task(state).SetException(std::make_exception_ptr(TaskCanceled()));
    }
  } guard{state};
  std::exception_ptr error;
  try {
    co_await std::move(routine);
  } catch (...) {
    error = std::current_exception();
  }
  Task(state).Complete(error);
}

Task Task::Run(Routine routine) {
  Task task = Pending();
  task.state_->routine = Routines::Start(Body(task.state_, std::move(routine)), nullptr);
  return task;
}

Task Task::Completed() {
  Task task = Pending();
  task.state_->completed = true;
  return task;
}

Task Task::FromException(std::exception_ptr error) {
  Task task = Pending();
  task.SetException(std::move(error));
  return task;
}

Task Task::Pending() {
  Task task;
  task.state_ = std::make_shared<State>();
  return task;
}

const RoutineHandle& Task::Handle() const { return state_ ? state_->routine : kNoRoutine; }

void Task::Complete(std::exception_ptr error) const {
  if (!state_ || state_->completed) return;
  state_->completed = true;
  state_->error = std::move(error);
  // The list is moved out and completed is set beforehand, so a callback that calls ContinueWith
  // runs its new callback at once instead of growing the list during the loop.
  auto continuations = std::move(state_->continuations);
  for (auto& c : continuations) {
    try {
      c(*this);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void Task::ContinueWith(std::function<void(const Task&)> callback) const {
  if (!callback) return;
  if (IsCompleted()) {
    try {
      callback(*this);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    return;
  }
  state_->continuations.push_back(std::move(callback));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(const Task& task) {
  // Both lambdas hold copies, so the shared state outlives a temporary task.
  Task copy = task;
  Suspend s = Await(detail::MakePollWait([copy] { return copy.IsCompleted(); }));
  resumeCheck = [copy] { return copy.Exception(); };
  s.promise = this;
  return s;
}

}  // namespace engine
