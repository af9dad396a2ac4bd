/*
 * Sums unscaled frame times while autoStart is set and rewrites the text each frame; enabling
 * zeroes the sum but leaves autoStart as it was.
 */
#include "multiplayer/lobby/ElapsedTimer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace multiplayer {

std::string ElapsedTimer::Format(float seconds) {
  // Negative input shows as "00:00". Minutes do not roll over into hours: 3725 s gives 62 and 5,
  // "62:05".
  const double t = std::max(0.0, static_cast<double>(seconds));
  const long long minutes = static_cast<long long>(std::floor(t / 60.0));
  const long long wholeSeconds = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, wholeSeconds);
  return text;
}

void ElapsedTimer::ResetTimer() {
  _elapsedTime = 0.0f;
  if (timer) timer->SetText(Format(0.0f));
}

void ElapsedTimer::OnEnable() { ResetTimer(); }

void ElapsedTimer::Update() {
  if (!autoStart) return;
  _elapsedTime += engine::Time::UnscaledDeltaTime();
  if (timer) timer->SetText(Format(_elapsedTime));
}

}  // namespace multiplayer
