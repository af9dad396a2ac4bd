#pragma once
// RoutineExtensions: operations on a started routine's handle.

#include "engine/core/Action.h"
#include "engine/core/Routine.h"

namespace framework {

class RoutineExtensions {
 public:
  // Stops the routine (RoutineHandler::Stop).
  static void Kill(const engine::RoutineHandle& handle);
  // Runs the action once the routine has finished.
  static engine::RoutineHandle OnComplete(const engine::RoutineHandle& handle, engine::Action<> complete,
                                          bool bindOnScene = true);
};

}  // namespace framework
