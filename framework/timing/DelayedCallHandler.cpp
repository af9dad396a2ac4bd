/*
 * Invoke and InvokeRepeating validate their arguments and then start a RoutineHandler wait, while
 * DelayedCall and DelayedCallScaled pass a wait instruction and the callback straight on. Each
 * undestroyable flag is inverted on the way, because RoutineHandler::Start takes the opposite
 * meaning.
 */
#include "framework/timing/DelayedCallHandler.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/timing/RoutineHandler.h"

namespace framework {
namespace {

void RequireCallback(const engine::Action<>& callback) {
  if (callback == engine::Action<>{}) throw std::invalid_argument("callback");
}

}  // namespace

engine::RoutineHandle DelayedCallHandler::Invoke(engine::Action<> callback, float time, bool realtime,
                                                 bool undestroyable) {
  RequireCallback(callback);
  // With a frame of 0.02 s, a time of 0.01 is queued for the next frame and 0.02 starts a routine.
  // On the queued path realtime and undestroyable play no part, and the empty handle gives the
  // caller nothing to stop.
  if (time < engine::Time::DeltaTime()) {
    NextFrameCall::Add(std::move(callback));
    return {};
  }
  return RoutineHandler::Start(RoutineHandler::Wait(time, std::move(callback), false, realtime).ToRoutine(),
                               !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::InvokeRepeating(engine::Action<> callback, float repeat_rate, bool realtime,
                                                          bool undestroyable) {
  RequireCallback(callback);
  if (repeat_rate <= 0.0f) throw std::invalid_argument("repeat_rate: cannot be zero");
  // The third argument of Wait makes it repeat; Invoke passes false there.
  return RoutineHandler::Start(RoutineHandler::Wait(repeat_rate, std::move(callback), true, realtime).ToRoutine(),
                               !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::DelayedCall(engine::Action<> callback, float t, bool undestroyable) {
  return RoutineHandler::Start(engine::WaitForSecondsRealtime(t), std::move(callback), !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::DelayedCallScaled(engine::Action<> callback, float t, bool undestroyable) {
  return RoutineHandler::Start(engine::WaitForSeconds(t), std::move(callback), !undestroyable);
}

void DelayedCallHandler::StopDelayedCall(const engine::RoutineHandle& handle) { RoutineHandler::Stop(handle); }

}  // namespace framework
