#pragma once
// RoutineExtensions: operations on a started routine's handle, and a delayed call on a
// component.

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace framework {

class RoutineExtensions {
 public:
  // Stops the routine (RoutineHandler::Stop).
  static void Kill(const engine::RoutineHandle& handle);
  // Runs the action once the routine has finished.
  static engine::RoutineHandle OnComplete(const engine::RoutineHandle& handle, engine::Action<> complete,
                                          bool bindOnScene = true);
  // Calls the action after `seconds` of scaled time, as a routine of the component: it
  // ends with the component (or when its object is deactivated) without calling.
  static engine::RoutineHandle DelayedCall(engine::Behaviour* component, float seconds, engine::Action<> action);
};

}  // namespace framework
