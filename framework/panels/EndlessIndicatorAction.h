#pragma once
// EndlessIndicatorAction: the endless progress of a warning panel: the indicator's
// fill rises from 0 to 1 and falls back every 2 s of real time, and the indicator
// mirrors itself at each end of the swing.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace framework {

class EndlessIndicatorAction {
 public:
  explicit EndlessIndicatorAction(engine::Image* fill) : fillImage(fill) {}

  // The fill at a moment of real time: a triangle wave 0 -> 1 -> 0 over 2 s.
  static float FillAt(double realtimeSinceStartup);
  // Runs until stopped (or until the image is gone).
  engine::Routine ToRoutine() const { return Run(fillImage); }

  engine::Ref<engine::Image> fillImage;

 private:
  static engine::Routine Run(engine::Ref<engine::Image> fillImage);
};

}  // namespace framework
