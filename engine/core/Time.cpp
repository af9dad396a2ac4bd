/*
 * Answers time queries from one TimeState that Clock() creates on first use and every method
 * shares. The setters clamp what they store.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace detail {
TimeState& Clock() {
  static TimeState state;
  return state;
}
void ResetClock() { Clock() = TimeState{}; }
}  // namespace detail

using detail::Clock;

float Time::DeltaTime() { return Clock().inFixedStep ? Clock().fixedDelta : Clock().delta; }
// The fixed step replaces the unscaled delta too, so both deltas agree inside a fixed step.
float Time::UnscaledDeltaTime() { return Clock().inFixedStep ? Clock().fixedDelta : Clock().unscaledDelta; }
float Time::SmoothDeltaTime() { return Clock().smoothDelta; }
float Time::GameTime() { return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time); }
float Time::UnscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::FixedTime() { return static_cast<float>(Clock().fixedTime); }
// Subtracted as doubles and narrowed afterwards, which keeps short differences precise after a
// long run.
float Time::TimeSinceLevelLoad() { return static_cast<float>(Clock().time - Clock().levelLoadTime); }
double Time::RealtimeSinceStartup() { return Clock().realtime; }
long long Time::FrameCount() { return Clock().frameCount; }
float Time::TimeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return Clock().fixedDelta; }
void Time::SetFixedDeltaTime(float step) { Clock().fixedDelta = std::max(0.0001f, step); }
float Time::MaximumDeltaTime() { return Clock().maximumDelta; }
// The floor is the fixed step at this moment, so set that first: with 0.02 in place, 0.01 is
// stored as 0.02.
void Time::SetMaximumDeltaTime(float value) { Clock().maximumDelta = std::max(Clock().fixedDelta, value); }
bool Time::InFixedTimeStep() { return Clock().inFixedStep; }

}  // namespace engine
