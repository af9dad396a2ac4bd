#pragma once
// RoutineHandler: starts timed routines either on its persistent agent, so that they
// survive scene changes, or on a host object of the current scene, so that they end
// when that scene unloads. Main thread only.

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "framework/services/AgentObject.h"
#include "framework/timing/WaitInstruction.h"

namespace framework {

class RoutineHandler : public AgentObject<RoutineHandler> {
 public:
  // The host of the scene-bound routines: a component on an object of the active
  // scene, made on demand.
  class ForThisScene : public engine::Behaviour {};

  // Waits for an instruction, then calls back; repeating, it waits again after each
  // call. An exception of the callback is logged and the routine goes on.
  class Wait {
   public:
    Wait(WaitInstruction instruction, engine::Action<> callback, bool repeating);
    // A delay in real time (WaitRealtime) or in scaled time.
    Wait(float delay, engine::Action<> callback, bool repeating, bool realtime);

    // The routine to start; each routine made starts the wait over.
    engine::Routine ToRoutine() const { return Run(*this); }

   private:
    static engine::Routine Run(Wait wait);

    WaitInstruction instruction;
    engine::Action<> callback;
    bool repeating;
  };

  // A wait of unscaled time, restarted by Reset.
  class WaitRealtime : public engine::CustomYieldInstruction {
   public:
    explicit WaitRealtime(float time);
    bool KeepWaiting() override;
    void Reset() override;

    float delay;
    float waitTime;  // the unscaled time at which the wait ends
  };

  static engine::RoutineHandle Start(engine::Routine routine, bool bindOnScene = false);
  static engine::RoutineHandle Start(WaitInstruction instruction, engine::Action<> callback, bool bindOnScene = true,
                                     bool repeating = false);
  static engine::RoutineHandle StartOnScene(engine::Routine routine) { return Start(std::move(routine), true); }
  // Nothing for an empty handle; stopping a routine that ended is harmless.
  static void Stop(const engine::RoutineHandle& handle);
  static void StopAllOnScene();

  [[deprecated("start the wait with RoutineHandler::Start")]]
  static Wait InstructionCallback(WaitInstruction instruction, engine::Action<> callback, bool repeating) {
    return Wait(std::move(instruction), std::move(callback), repeating);
  }

 private:
  static ForThisScene* SceneHost();
};

}  // namespace framework
