#pragma once
// MainThreadDispatcher: the queue of NextFrameCall under the name other threads know.

#include "framework/timing/NextFrameCall.h"

namespace framework {

class MainThreadDispatcher : public NextFrameCall {
 public:
  static void Enqueue(engine::Action<> action) { Add(std::move(action)); }
};

}  // namespace framework
