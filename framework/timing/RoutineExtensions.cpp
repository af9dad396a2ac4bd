/*
 * Passes handle operations on to RoutineHandler and runs a delayed call as a routine of the
 * caller's component.
 */
#include "framework/timing/RoutineExtensions.h"

#include "framework/timing/RoutineHandler.h"

namespace framework {

void RoutineExtensions::Kill(const engine::RoutineHandle& handle) { RoutineHandler::Stop(handle); }

engine::RoutineHandle RoutineExtensions::OnComplete(const engine::RoutineHandle& handle, engine::Action<> complete,
                                                    bool bindOnScene) {
  return RoutineHandler::Start(handle, std::move(complete), bindOnScene);
}

engine::RoutineHandle RoutineExtensions::DelayedCall(engine::Behaviour* component, float seconds,
                                                    engine::Action<> action) {
  // The flags ask for one call, not repeated, in scaled time; `component` is dereferenced and must
  // not be null.
  return component->StartRoutine(RoutineHandler::Wait(seconds, std::move(action), false, false).ToRoutine());
}

}  // namespace framework
