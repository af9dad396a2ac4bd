#pragma once
// One finger on the touch screen during one frame. Positions are in pixels with y
// measured from the bottom edge of the screen.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : int {
  Began = 0,       // the finger touched the screen this frame
  Moved = 1,
  Stationary = 2,
  Ended = 3,       // the finger left the screen this frame
  Canceled = 4,    // the system took the touch away (focus lost, gesture)
};

struct Touch {
  // Small numbers, the lowest free one for each new finger: the first finger is 0.
  int fingerId = 0;
  Vector2 position;
  // Movement since the last frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
