#pragma once
// Vibration: the game's vibration service. It remembers whether the player allows
// vibration ("vibroEnabled", 1 allowed, 0 not; absent means allowed) and vibrates the
// device through the engine's haptics: the phone's vibrator where the platform plugs
// it in, a game controller's rumble on the desktop. When nothing can vibrate, the
// first vibration logs it once and vibration stays off for the rest of the run;
// callers keep calling without effect. Main thread only.

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Application.h"
#include "framework/events/EventAccessor.h"

namespace content {

class Vibration {
 public:
  static constexpr const char* kEnabledKey = "vibroEnabled";
  // valid_state values.
  static constexpr int kUnknown = -1;
  static constexpr int kOff = 0;
  static constexpr int kOn = 1;
  static constexpr int kUnavailable = -5;

  static void Vibrate(std::int64_t milliseconds);
  // Saving stores the choice and saves the store in the next frame. Raises OnVibroEnabled.
  static void SetEnabled(bool enabled, bool save_settings = false);
  // Allowed and available.
  static bool IsEnabled();
  // The platform has a vibration setting to show: Android only.
  static bool IsAllowPlatform(engine::RuntimePlatform platform);
  static int valid_state();

  static framework::EventAccessor<bool> OnVibroEnabled();
};

}  // namespace content
