#pragma once
// UiScreen: the screen size the user interface lays out against, in pixels. It is
// the user interface's one source of the screen size: headless runs start at
// 1920 x 1080, the window backend and tests set it. Reset at engine shut-down.

#include "engine/math/Vector2.h"

namespace engine {

class UiScreen {
 public:
  static int Width();
  static int Height();
  static Vector2 Size();
  // Sizes below 1 are raised to 1.
  static void SetSize(int width, int height);
};

}  // namespace engine
