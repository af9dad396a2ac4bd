/*
 * Runs one looping routine from enabling to disabling, which puts the element at the start, waits,
 * tweens it linearly to the end and waits again.
 */
#include "garage/ui/widgets/SlideEffect.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace garage {

void SlideEffect::OnEnable() { StartRoutine(Slide()); }

void SlideEffect::OnDisable() {
  if (rectToMove) {
    // The tween goes first, so that no later step of it can overwrite the restored position.
    engine::Tweens::Kill(rectToMove.Get());
    rectToMove->SetAnchoredPosition(startAnchoredPosition);
  }
  StopAllRoutines();
}

engine::Routine SlideEffect::Slide() {
  while (rectToMove) {
    rectToMove->SetAnchoredPosition(startAnchoredPosition);
    co_await engine::WaitForSeconds(startDelay);
    // The element may have gone during the wait.
    if (!rectToMove) break;
    engine::Tween slide =
        engine::Tweens::AnchorPosition(rectToMove.Get(), endAnchoredPosition, duration).SetEase(engine::Ease::Linear);
    // A named wait: a temporary awaitable holding captures is not safe with every compiler.
    const engine::WaitUntil slid([slide] { return !slide.IsActive() || slide.IsComplete(); });
    co_await slid;
    co_await engine::WaitForSeconds(static_cast<float>(loopDelay));
  }
}

}  // namespace garage
