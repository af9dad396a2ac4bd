#pragma once
// Haptics: vibration of the device. The platform layer plugs in the phone's vibrator
// (the Android bridge) with SetHandler; without one a desktop run rumbles the open
// game controllers, and a headless run does nothing.

#include <cstdint>
#include <functional>

namespace engine {

class Haptics {
 public:
  using Handler = std::function<void(std::int64_t milliseconds)>;

  static void Vibrate(std::int64_t milliseconds);
  // Whether anything can vibrate: a handler is plugged in, or an open game controller
  // can rumble.
  static bool Available();
  // Null: back to the desktop rumble. Reset at engine start-up.
  static void SetHandler(Handler handler);
};

}  // namespace engine
