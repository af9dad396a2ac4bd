/*
 * A motion is set up through the constructor and the chained setters, then played by Run on its
 * own copy. Each frame Run calls Step, Report and Reached in that order, so the target value is
 * reported before a round ends. A float motion is stored in the x of a vector with y and z at 0,
 * which lets both kinds share the same arrival test.
 */
#include "framework/timing/DoSmoothInstruction.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "framework/utils/Utils.h"

namespace framework {

DoSmoothInstruction::DoSmoothInstruction(float current, float target, float duration, engine::Action<float> onChange)
    : startValue(current, 0, 0), current(current, 0, 0), target(target, 0, 0), changeFloat(std::move(onChange)) {
  if (duration <= 0.0f) {
    // The parameter hides the field, hence this->. The multiplier stays 0, so Step moves nothing
    // and the first report is already the target.
    this->current = this->target;
  } else {
    // Going from 0 to 10 in 2 seconds gives 5 units per second.
    multiplier = std::fabs(target - current) / duration;
  }
}

DoSmoothInstruction::DoSmoothInstruction(const engine::Vector3& current, const engine::Vector3& target, float duration,
                                         engine::Action<engine::Vector3> onChange)
    : startValue(current), current(current), target(target), likeVector(true), changeVector(std::move(onChange)) {
  if (duration <= 0.0f) {
    this->current = target;
  } else {
    multiplier = Utils::CalcMultiplier(current, target, duration);
  }
}

DoSmoothInstruction& DoSmoothInstruction::OnComplete(engine::Action<> action) {
  complete.push_back(std::move(action));
  return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetUnscaleTime(bool unscaled) {
  unscaledTime = unscaled;
  return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetLoop(int count, bool yoyo) {
  // Stores the rounds left after the first: 2 becomes 1, 0 stays 0, and a negative count is kept
  // as the endless mark.
  loopCount = count > 0 ? count - 1 : count;
  likeYoyo = yoyo;
  return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
  std::swap(current, target);
  return *this;
}

void DoSmoothInstruction::Step() {
  if (multiplier == 0.0f) return;
  float step = (unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime()) * multiplier;
  if (likeVector) {
    engine::Vector3 d = target - current;
    float length = d.Magnitude();
    // Stops overshoot on the last step and keeps a zero length out of the division below.
    if (length <= step || length < std::numeric_limits<float>::denorm_min()) {
      current = target;
    } else {
      current = current + d / length * step;
    }
  } else if (std::fabs(target.x - current.x) <= step) {
    current.x = target.x;
  } else {
    current.x += target.x > current.x ? step : -step;
  }
  // Rounding can leave the value within the reach tolerance yet off the target: snap,
  // so that a motion always ends exactly on its target.
  if (Reached()) current = target;
}

bool DoSmoothInstruction::Reached() const { return (target - current).SqrMagnitude() < kReachTolerance; }

void DoSmoothInstruction::Report() const {
  changeFloat(current.x);
  changeVector(current);
}

// Taken by value so that the coroutine owns the motion; a reference would dangle once a temporary
// builder is gone.
engine::Routine DoSmoothInstruction::Run(DoSmoothInstruction motion) {
  for (;;) {
    motion.Step();
    motion.Report();
    if (motion.Reached()) {
      if (motion.loopCount == 0) {
        for (const auto& action : motion.complete) action();
        co_return;
      }
      if (motion.likeYoyo) {
        // After a round from 0 to 10, the target becomes 0 while current stays at 10, so the next
        // round runs back.
        std::swap(motion.startValue, motion.target);
      } else {
        motion.current = motion.startValue;
      }
      // A negative count is never lowered, so it never reaches the 0 that ends the routine.
      if (motion.loopCount > 0) --motion.loopCount;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace framework
