#pragma once
// Frame time. Scaled values follow TimeScale(); unscaled ones follow the real
// clock (a fixed step per frame in headless runs, so runs are reproducible).
// Inside FixedUpdate and physics callbacks DeltaTime() answers the fixed step.

namespace engine {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float SmoothDeltaTime();
  static float GameTime();           // scaled seconds since start-up
  static float UnscaledTime();       // unscaled seconds since start-up
  static float FixedTime();          // time of the current or last fixed step
  static float TimeSinceLevelLoad(); // scaled seconds since the last single scene load
  static double RealtimeSinceStartup();
  static long long FrameCount();

  static float TimeScale();
  static void SetTimeScale(float scale);   // clamped to >= 0
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float MaximumDeltaTime();         // cap of one frame's scaled delta
  static void SetMaximumDeltaTime(float value);
  static bool InFixedTimeStep();
};

namespace detail {
// Engine-side control of the clock.
struct TimeState {
  double realtime = 0.0;           // real seconds since start-up
  double unscaledTime = 0.0;
  double time = 0.0;
  double fixedTime = 0.0;
  double levelLoadTime = 0.0;
  float unscaledDelta = 0.0f;
  float delta = 0.0f;
  float smoothDelta = 0.0f;
  float timeScale = 1.0f;
  float fixedDelta = 0.02f;
  float maximumDelta = 1.0f / 3.0f;
  long long frameCount = 0;
  bool inFixedStep = false;
};
TimeState& Clock();
void ResetClock();
}  // namespace detail

}  // namespace engine
