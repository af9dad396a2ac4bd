#pragma once
// FadeJob: one run of the service fade: moves a group's alpha toward a target at a
// constant speed in real time, one step per frame on the persistent routine service,
// and ends by calling back once. See ServiceFade.

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace framework {

class FadeJob : public std::enable_shared_from_this<FadeJob> {
 public:
  // The target is clamped to 0..1; the speed covers the distance in `duration` real
  // seconds (0 for a duration of 0).
  FadeJob(engine::CanvasGroup* target, float alpha, float duration, engine::Action<> callback);

  // Starts stepping; the first step runs now. Answers the running routine, or an
  // empty handle when the fade ended in that first step.
  engine::RoutineHandle Start();
  // Stops without the end steps and runs the callback (an exception there is logged).
  void Interrupt();
  bool IsRunning() const { return job.IsRunning(); }

  float multiplier = 0.0f;  // alpha per real second
  float alpha = 0.0f;       // the target
  engine::Ref<engine::CanvasGroup> target;
  engine::Action<> callback;
  engine::RoutineHandle job;

 private:
  static engine::Routine Run(std::shared_ptr<FadeJob> self);
  // One step; false once the fade has ended.
  bool Step();
  void End();
  void RunCallback();
};

}  // namespace framework
