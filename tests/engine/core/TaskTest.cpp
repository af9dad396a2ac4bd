// Tasks and the errors of nested routines: a failure reaches whoever awaited it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// With 0 frames the throw comes before the first suspension; otherwise it comes on a later resume.
Routine FailAfter(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  throw std::runtime_error("broken step");
}

// The coroutine keeps references, so the caller's variables must outlive it.
Routine CatchNested(std::string& caught, bool& resumed, int frames) {
  try {
    co_await FailAfter(frames);
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  // Waiting once more after the catch proves that the routine can still be suspended and resumed.
  co_await NextFrame{};
  resumed = true;
}

TEST(TaskTest, ANestedRoutinesExceptionIsCaughtWhereItWasAwaited) {
  // 0 covers a failure during the first run, 2 a failure after the nested routine has been
  // suspended.
  for (int frames : {0, 2}) {
    SCOPED_TRACE(frames);
    test::TestEngine t;
    std::string caught;
    bool resumed = false;
    RoutineHandle h = Routines::Start(CatchNested(caught, resumed, frames), nullptr);
    // The nested waits plus the one after the catch fit in frames + 2 steps.
    t.Step(frames + 2);
    EXPECT_EQ(caught, "broken step");
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(t.CountLogs(LogType::Exception), 0) << "a caught failure is not logged";
  }
}

// Has no try block, so the failure passes through it to the scheduler.
Routine Outer() { co_await FailAfter(1); }

TEST(TaskTest, AnUncaughtNestedExceptionIsLoggedOnceAndEndsTheStartedRoutine) {
  test::TestEngine t;
  RoutineHandle h = Routines::Start(Outer(), nullptr);
  t.Step(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(t.CountLogs(LogType::Exception), 1);
}

Routine Frames(int n, int& ran) {
  for (int i = 0; i < n; ++i) {
    // Counted before the wait, so ran is already 1 when the routine first suspends.
    ++ran;
    co_await NextFrame{};
  }
}

// The task is taken by value so that the coroutine frame holds its own copy across suspensions.
Routine AwaitTask(Task task, std::string& error, bool& after) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    error = e.what();
  }
  after = true;
}

TEST(TaskTest, ATaskCompletesWithItsRoutineOrFaultsWithItsException) {
  test::TestEngine t;
  int ran = 0;
  Task ok = Task::Run(Frames(3, ran));
  Task bad = Task::Run(FailAfter(1));
  EXPECT_EQ(ran, 1) << "the first step runs at once";
  EXPECT_FALSE(ok.IsCompleted());
  std::string error;
  bool after = false;
  Routines::Start(AwaitTask(bad, error, after), nullptr);
  t.Step(4);
  EXPECT_TRUE(ok.IsCompleted());
  EXPECT_FALSE(ok.IsFaulted());
  EXPECT_TRUE(bad.IsCompleted());
  EXPECT_TRUE(bad.IsFaulted());
  EXPECT_EQ(error, "broken step") << "awaiting a faulted task rethrows";
  EXPECT_TRUE(after);
  EXPECT_EQ(t.CountLogs(LogType::Exception), 0) << "a task's failure is its outcome, not a log line";

  EXPECT_TRUE(Task().IsCompleted());
  EXPECT_TRUE(Task::Completed().IsCompleted());
  int continued = 0;
  // This task is already complete, so the continuation runs at once and adds 1.
  ok.ContinueWith([&](const Task&) { ++continued; });
  Task pending = Task::Pending();
  pending.ContinueWith([&](const Task& task) { continued += task.IsFaulted() ? 10 : 100; });
  pending.SetException(std::make_exception_ptr(std::runtime_error("x")));
  // The task was settled by the exception, which added 10. This later result is ignored, or the
  // sum would be 111 instead of 11.
  pending.SetResult();
  EXPECT_EQ(continued, 11);
}

TEST(TaskTest, AStoppedTaskCompletesAsCancelled) {
  test::TestEngine t;
  int ran = 0;
  Task task = Task::Run(Frames(100, ran));
  Routines::Stop(task.Handle());
  // No Step is needed: stopping settles the task immediately, as a fault carrying TaskCanceled.
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(std::rethrow_exception(task.Exception()), TaskCanceled);
}

}  // namespace
