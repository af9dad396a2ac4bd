#pragma once
// WaitInstruction: something a timed routine waits for, kept so that it can be waited
// for again: the engine's waits (seconds of scaled or real time, the next frame, the
// end of the frame, the next physics step, a predicate, another routine's end, an
// async operation) or a custom instruction shared with its owner. Time waits count
// anew each time; a custom instruction is reset before it is waited for again.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Routine.h"

namespace framework {

class WaitInstruction {
 public:
  template <typename Wait>
    requires(!std::is_same_v<std::decay_t<Wait>, WaitInstruction> &&
             !std::is_convertible_v<Wait, std::shared_ptr<engine::CustomYieldInstruction>>)
  WaitInstruction(Wait wait) : await_([wait] { return AwaitCopy(wait); }) {}
  WaitInstruction(std::shared_ptr<engine::CustomYieldInstruction> wait)
      : await_([wait] { return AwaitShared(wait); }), custom_(std::move(wait)) {}

  // A routine that waits once.
  engine::Routine Await() const { return await_(); }
  // Resets a custom instruction before it is waited for again.
  void Reset() const {
    if (custom_) custom_->Reset();
  }

 private:
  template <typename Wait>
  static engine::Routine AwaitCopy(Wait wait) {
    co_await wait;
  }
  static engine::Routine AwaitShared(std::shared_ptr<engine::CustomYieldInstruction> wait) { co_await *wait; }

  std::function<engine::Routine()> await_;
  std::shared_ptr<engine::CustomYieldInstruction> custom_;
};

}  // namespace framework
