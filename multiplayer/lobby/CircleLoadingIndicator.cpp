/*
 * Runs one endless yoyo tween on the image's fill, started afresh on each enable; its update
 * callback watches the loop count to turn the direction.
 */
#include "multiplayer/lobby/CircleLoadingIndicator.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace multiplayer {

void CircleLoadingIndicator::OnEnable() {
  engine::Image* image = loadIndicator.Get();
  if (!image) return;
  image->SetFillAmount(0.0f);
  image->SetFillClockwise(true);
  _loops = 0;
  // Ends a tween left from an earlier enable, so two never drive the same image.
  _loadIndicatorTween.Kill();
  _loadIndicatorTween = engine::Tweens::Fill(image, 1.0f, kLoopSeconds);
  engine::Ref<CircleLoadingIndicator> self(this);
  _loadIndicatorTween.SetLoops(-1, engine::LoopType::Yoyo)
      .SetClock(engine::TweenClock::Unscaled)
      .OnUpdate([self] {
        if (!self || !self->loadIndicator) return;
        const int loops = self->_loadIndicatorTween.CompletedLoops();
        // Flips only when the count changes, not every frame: after 0 to 1 the full ring empties
        // counterclockwise.
        if (loops == self->_loops) return;
        self->_loops = loops;
        self->loadIndicator->SetFillClockwise(!self->loadIndicator->FillClockwise());
      });
}

void CircleLoadingIndicator::OnDisable() {
  _loadIndicatorTween.Kill();
  _loadIndicatorTween.Reset();
}

}  // namespace multiplayer
