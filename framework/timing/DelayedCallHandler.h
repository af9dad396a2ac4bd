#pragma once
// DelayedCallHandler: delayed and repeating callbacks in scaled or real time, as
// timed routines of RoutineHandler. Scene-bound calls end with the current scene;
// undestroyable ones survive scene changes. Main thread only.

#include "engine/core/Action.h"
#include "engine/core/Routine.h"

namespace framework {

class DelayedCallHandler {
 public:
  // Calls back after `time` seconds. A time shorter than the current frame becomes a
  // next-frame call and answers an empty handle. Throws std::invalid_argument for an
  // empty callback.
  static engine::RoutineHandle Invoke(engine::Action<> callback, float time, bool realtime = false,
                                      bool undestroyable = false);
  // Calls back every repeat_rate seconds, the first time one period after the start.
  // Throws std::invalid_argument for an empty callback or a rate of 0 or less.
  static engine::RoutineHandle InvokeRepeating(engine::Action<> callback, float repeat_rate, bool realtime = false,
                                               bool undestroyable = false);
  // Calls back after t seconds of real time.
  static engine::RoutineHandle DelayedCall(engine::Action<> callback, float t, bool undestroyable = true);
  // Calls back after t seconds of scaled time.
  static engine::RoutineHandle DelayedCallScaled(engine::Action<> callback, float t, bool undestroyable = true);
  static void StopDelayedCall(const engine::RoutineHandle& handle);
};

}  // namespace framework
