#pragma once
// Eases: how a tween's linear progress (0..1) maps to the share of the way it has
// moved. OutBack and OutElastic overshoot, so their values leave 0..1 on the way;
// every ease starts at 0 and ends at 1.

namespace engine {

enum class Ease : int {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  OutCubic = 7,
  OutBack = 8,      // overshoots by about 10 % before settling
  OutElastic = 9,   // springs past the end a few times, decaying
  OutBounce = 10,   // bounces against the end like a dropped ball
};

// The eased share for a linear progress t; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine
