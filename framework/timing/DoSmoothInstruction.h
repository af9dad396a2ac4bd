#pragma once
// DoSmoothInstruction: a small timed routine that moves a float or a vector toward a
// target at constant speed, one step per frame, reporting each value, with loops
// (restart or yoyo) and completion callbacks.
//
//   host->StartRoutine(DoSmoothInstruction(0.0f, 10.0f, 2.0f, onValue).SetLoop(2, true).ToRoutine());

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace framework {

class DoSmoothInstruction {
 public:
  // A duration of 0 or less jumps to the target in the first step.
  DoSmoothInstruction(float current, float target, float duration, engine::Action<float> onChange);
  DoSmoothInstruction(const engine::Vector3& current, const engine::Vector3& target, float duration,
                      engine::Action<engine::Vector3> onChange);

  // Adds a completion callback (they add up).
  DoSmoothInstruction& OnComplete(engine::Action<> action);
  DoSmoothInstruction& SetUnscaleTime(bool unscaled);
  // Plays loopCount times (0 or 1: once; negative: forever); yoyo runs every other
  // round backwards instead of jumping back to the start.
  DoSmoothInstruction& SetLoop(int loopCount = -1, bool likeYoyo = false);
  // Runs from the target to the initial value; loops still restart at the initial value.
  DoSmoothInstruction& From();

  // The routine that plays the motion; each routine made plays it from the beginning.
  engine::Routine ToRoutine() const { return Run(*this); }

  engine::Vector3 startValue;
  engine::Vector3 current;
  engine::Vector3 target;
  float multiplier = 0.0f;  // units per second
  bool likeVector = false;
  bool unscaledTime = false;
  int loopCount = 0;
  bool likeYoyo = false;

 private:
  static constexpr float kReachTolerance = 9.99999944e-11f;  // squared distance

  static engine::Routine Run(DoSmoothInstruction motion);
  void Step();
  bool Reached() const;
  void Report() const;

  std::vector<engine::Action<>> complete;
  engine::Action<float> changeFloat;
  engine::Action<engine::Vector3> changeVector;
};

}  // namespace framework
