#pragma once
// Screen: the display the game draws on, as the game sees it. Sizes and the safe
// area are in pixels with y measured from the bottom edge.
//
// The window module reports the real values (SetSize, SetDpi on creation and
// resize); headless runs and tests start from a 1920 x 1080 landscape phone screen
// and fake any other device with the setters. Everything resets at engine start-up.

#include <optional>

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// Special values of Screen::SleepTimeout (otherwise seconds).
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int Width();
  static int Height();
  // Dots per inch of the display (160 when the system does not tell).
  static float Dpi();
  // The part of the screen not covered by notches and rounded corners; the whole
  // screen unless the device (or a test) says otherwise.
  static Rect SafeArea();

  // The orientation the screen is in. With AutoRotation requested it answers the
  // device's current orientation.
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool AutorotateToPortrait();
  static void SetAutorotateToPortrait(bool allowed);
  static bool AutorotateToPortraitUpsideDown();
  static void SetAutorotateToPortraitUpsideDown(bool allowed);
  static bool AutorotateToLandscapeLeft();
  static void SetAutorotateToLandscapeLeft(bool allowed);
  static bool AutorotateToLandscapeRight();
  static void SetAutorotateToLandscapeRight(bool allowed);

  // Seconds without input before the display dims, or a SleepTimeout value.
  static int SleepTimeout();
  static void SetSleepTimeout(int value);

  // Device side: the window module, the platform layer and tests.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // nullopt: the whole screen again.
  static void SetSafeArea(std::optional<Rect> safeArea);
  // How the device is held; nullopt: derived from the screen's shape (landscape
  // left when wider than high, else portrait).
  static void SetDeviceOrientation(std::optional<ScreenOrientation> orientation);
};

}  // namespace engine
