#pragma once
// FrameSmoothing: how far the menu's easing cameras move each frame. A smoothing s in
// 0..1 covers t = 1 + (frame time - 1) x s of the remaining way per frame: 0 jumps at
// once, 0.95 at 60 frames per second covers about 6.6 %.

#include "engine/math/Mathf.h"

namespace garage {

inline float FrameSmoothing(float frameTime, float smoothing) {
  return 1.0f + (frameTime - 1.0f) * engine::Mathf::Clamp01(smoothing);
}

}  // namespace garage
