/*
 * Plays a timed wave of tweens over the indicator's dots in a routine, then hands their look back
 * to CarListIndicator::UpdateView. Animate stops a running wave before it starts another, so two
 * do not pull at the same dots.
 */
#include "garage/carselection/CarSelectionCanvasCustomAnim.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "garage/carselection/CarListIndicator.h"

namespace garage {

void CarSelectionCanvasCustomAnim::Animate() {
  if (!IsActiveAndEnabled()) return;
  StopRoutine(m_routine);
  m_routine = StartRoutine(AnimateRoutine());
}

engine::Routine CarSelectionCanvasCustomAnim::AnimateRoutine() {
  CarListIndicator* dots = m_carListIndicator.Get();
  if (!dots) co_return;
  // A copy, because CarListIndicator::Init may replace its dots while this routine waits.
  std::vector<engine::Ref<engine::Image>> images = dots->Indicators();
  for (const auto& dot : images) {
    if (dot) {
      engine::Tweens::Scale(dot->transform(), 2.0f, 1.0f).SetEase(engine::Ease::OutElastic);
      engine::Tweens::Rotate(dot->transform(), {0.0f, 0.0f, 180.0f}, 1.0f);
    }
    co_await engine::WaitForSeconds(0.1f);
  }
  for (const auto& dot : images) {
    if (dot) engine::Tweens::Scale(dot->transform(), 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
    co_await engine::WaitForSeconds(0.1f);
  }
  co_await engine::WaitForSeconds(1.0f);
  // Fetched again after the waits, since the indicator may be gone by now; UpdateView also gives
  // the current dot its larger size back.
  if (CarListIndicator* indicator = m_carListIndicator.Get()) indicator->UpdateView();
}

}  // namespace garage
