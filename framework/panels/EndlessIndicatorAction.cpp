/*
 * Swings an image's fill up and down each frame, computed from the clock and not accumulated, so
 * the frame rate does not change its pace.
 */
#include "framework/panels/EndlessIndicatorAction.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace framework {

float EndlessIndicatorAction::FillAt(double realtimeSinceStartup) {
  // At 0.5 s this gives 1 - |0.5 - 1| = 0.5, at 1 s it gives 1, and at 1.75 s it gives 0.25.
  return static_cast<float>(1.0 - std::fabs(std::fmod(realtimeSinceStartup, 2.0) - 1.0));
}

engine::Routine EndlessIndicatorAction::Run(engine::Ref<engine::Image> fillImage) {
  while (engine::Image* image = fillImage.Get()) {
    const float fill = FillAt(engine::Time::RealtimeSinceStartup());
    image->SetFillAmount(fill);
    if (fill < 0.01f || fill > 0.99f) {
      const engine::Vector3 scale = image->transform()->LocalScale();
      image->transform()->SetLocalScale(engine::Vector3(-scale.x, 1.0f, 1.0f));
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace framework
