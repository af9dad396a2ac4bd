#pragma once
// Routines: C++20 coroutines that resume on later frames.
//
//   engine::Routine Countdown() {
//     for (int i = 3; i > 0; --i) co_await engine::WaitForSecondsRealtime(0.5f);
//     co_await engine::NextFrame{};
//     co_await engine::WaitUntil([&] { return ready; });
//     co_await OtherRoutine();          // runs nested, resumes here when it ends
//   }
//   RoutineHandle h = behaviour->StartRoutine(Countdown());
//
// What a routine can wait for:
//   NextFrame{}                    the next frame, after Update
//   WaitForSeconds(s)              s seconds of scaled time (at least one frame);
//                                  the same object restarts each time it is awaited
//   WaitForSecondsRealtime(s)      s seconds of unscaled time
//   WaitForEndOfFrame{}            after this frame's rendering
//   WaitForFixedUpdate{}           after the next physics step
//   WaitUntil(pred) / WaitWhile(pred)
//   a CustomYieldInstruction&      until KeepWaiting() answers false
//   another Routine                nested: runs at once, the caller resumes when it ends
//   a RoutineHandle                until that started routine ends
//   std::shared_ptr<AsyncOperation> until it is done
//   a Task (Task.h)                until it has completed; a faulted one rethrows
// Conditions are checked once at the await (a satisfied one does not wait) and
// then once per frame after Update. A WaitUntil or WaitWhile whose predicate holds
// captures is awaited as a named local (`const WaitUntil ready(...); co_await ready;`):
// GCC 12 destroys the captures of a temporary awaitable twice. An exception inside a
// nested routine ends it and is rethrown from the co_await that ran it, so the caller
// may catch it; one that leaves the outermost routine is logged and ends the started
// routine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Behaviour;
class RoutineHandle;
class Task;

// Base of custom wait objects.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool KeepWaiting() = 0;
  virtual void Reset() {}
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  float Seconds() const { return seconds_; }

 private:
  float seconds_;
};

// Unscaled time; also usable as a custom instruction that restarts once it ends.
class WaitForSecondsRealtime : public CustomYieldInstruction {
 public:
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  bool KeepWaiting() override;
  void Reset() override { until_ = -1.0; }
  float WaitTime() const { return seconds_; }
  void SetWaitTime(float seconds) { seconds_ = seconds; }

 private:
  float seconds_;
  double until_ = -1.0;
};

class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  const std::function<bool()>& Predicate() const { return predicate_; }

 private:
  std::function<bool()> predicate_;
};

class WaitWhile {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  const std::function<bool()>& Predicate() const { return predicate_; }

 private:
  std::function<bool()> predicate_;
};

namespace detail {

enum class WakePhase : int { Update = 0, EndOfFrame = 1, FixedUpdate = 2 };

// What a suspended routine waits for.
struct Wait {
  WakePhase phase = WakePhase::Update;
  long long afterFrame = -1;      // Update waits: resume only on a later frame
  long long afterPass = -1;       // end-of-frame and fixed waits: a later pass of that phase
  std::function<bool()> ready;    // null: ready at the first chance
};

Wait MakeFrameWait();
Wait MakePhaseWait(WakePhase phase);
Wait MakeScaledTimeWait(float seconds);
Wait MakePollWait(std::function<bool()> ready);

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::Wait wait;
    Handle child;                  // a nested routine to run next
    std::exception_ptr error;
    std::exception_ptr resumeError;  // rethrown where this routine resumes (a nested routine failed)
    std::function<std::exception_ptr()> resumeCheck;  // asked where it resumes (a faulted task)

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool ready;
      promise_type* promise = nullptr;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const {
        if (!promise) return;
        if (promise->resumeError) std::rethrow_exception(std::exchange(promise->resumeError, nullptr));
        if (promise->resumeCheck) {
          std::exception_ptr e = std::exchange(promise->resumeCheck, nullptr)();
          if (e) std::rethrow_exception(e);
        }
      }
    };
    Suspend Await(detail::Wait w) {
      bool now = w.ready && w.ready();
      wait = std::move(w);
      return Suspend{now};
    }

    Suspend await_transform(NextFrame) { return Await(detail::MakeFrameWait()); }
    Suspend await_transform(WaitForEndOfFrame) { return Await(detail::MakePhaseWait(detail::WakePhase::EndOfFrame)); }
    Suspend await_transform(WaitForFixedUpdate) { return Await(detail::MakePhaseWait(detail::WakePhase::FixedUpdate)); }
    Suspend await_transform(const WaitForSeconds& w) { return Await(detail::MakeScaledTimeWait(w.Seconds())); }
    Suspend await_transform(const WaitUntil& w) {
      auto p = w.Predicate();
      return Await(detail::MakePollWait([p] { return !p || p(); }));
    }
    Suspend await_transform(const WaitWhile& w) {
      auto p = w.Predicate();
      return Await(detail::MakePollWait([p] { return !p || !p(); }));
    }
    // Custom instructions are awaited by reference: the caller keeps them alive.
    Suspend await_transform(CustomYieldInstruction& w) {
      return Await(detail::MakePollWait([&w] { return !w.KeepWaiting(); }));
    }
    Suspend await_transform(WaitForSecondsRealtime&& w) {
      auto owned = std::make_shared<WaitForSecondsRealtime>(w);
      return Await(detail::MakePollWait([owned] { return !owned->KeepWaiting(); }));
    }
    Suspend await_transform(std::shared_ptr<AsyncOperation> op) {
      return Await(detail::MakePollWait([op] { return !op || op->IsDone(); }));
    }
    Suspend await_transform(const RoutineHandle& other);
    Suspend await_transform(const Task& task);
    Suspend await_transform(Routine&& nested) {
      child = std::exchange(nested.handle_, nullptr);
      wait = detail::Wait{};
      return Suspend{!child, this};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
struct RoutineTask;
}

// A started routine. Empty when the start failed.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
  bool IsRunning() const;
  explicit operator bool() const { return static_cast<bool>(task_); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.task_ == b.task_; }
  const std::shared_ptr<detail::RoutineTask>& Task() const { return task_; }

 private:
  std::shared_ptr<detail::RoutineTask> task_;
};

// The scheduler. The engine drives it; game code uses Behaviour::StartRoutine.
class Routines {
 public:
  // host may be null for engine-owned routines that live until stopped or the engine shuts down.
  static RoutineHandle Start(Routine routine, Behaviour* host);
  static void Stop(const RoutineHandle& handle);
  static void StopAll(const Behaviour* host);
  static void StopEverything();
  static std::size_t RunningCount();

  // Engine loop: resume routines whose wait for this phase is over.
  static void Resume(detail::WakePhase phase);
};

}  // namespace engine
