/*
 * The scalar functions too long for the header. The angle functions build on DeltaAngle, which
 * builds on Repeat: they turn the target into a signed short-way difference and then work as on
 * plain numbers. Their results are therefore not wrapped back into 0..360.
 */
#include "engine/math/Mathf.h"

namespace engine {

int Mathf::ToInt(float integral) {
  // Out-of-range float to int conversion is undefined and differs between
  // processors; saturate so every platform gives the same answer.
  if (std::isnan(integral)) return 0;
  if (integral <= -2147483648.0f) return std::numeric_limits<int>::min();
  // The largest int has no exact float; 2147483648 is the first float beyond the range, hence >=.
  if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
  return static_cast<int>(integral);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000. The Epsilon term keeps it above
  // zero, so that 0 equals 0 under the strict comparison.
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon() * 8.0f);
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given: from 350 to 10 a maxDelta of 30 gives 10, while
  // 5 gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 Repeat gives 340, which becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::Repeat(float t, float length) {
  // Floor makes negative t wrap upwards: -30 with length 360 gives 330. The clamp catches rounding
  // just outside the range.
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - Abs(t - length);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x, the decay of the spring over this step, without calling exp.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance pulls the working target closer, which caps the speed; originalTarget
  // keeps the real one for the overshoot test.
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;

  // Never pass the target: stop on it, at rest.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  // Unwraps the target next to current: from 350, a target of 10 becomes 370.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
