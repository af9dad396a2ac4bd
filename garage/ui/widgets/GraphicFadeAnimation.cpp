/*
 * Stops the running fade, then writes the alpha at once or tweens it through Run, with one shared
 * finish action. The alpha is used as given, without clamping to 0..1.
 */
#include "garage/ui/widgets/GraphicFadeAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "framework/data/ColorUtils.h"

namespace garage {

void GraphicFadeAnimation::SetFade(float alpha) { SetFade(alpha, m_time, engine::Ease::InOutSine); }

void GraphicFadeAnimation::SetFade(float alpha, float time, engine::Ease ease) {
  StopAnimation();
  engine::Graphic* target = m_graphic.Get();
  if (!target) return;
  if (framework::ColorUtils::Approximately(alpha, target->color().a)) return;
  engine::Action<> finish = [self = engine::Ref<GraphicFadeAnimation>(this)] {
    if (self) self->Finished.Invoke();
  };
  if (time <= 0.0f) {
    // The whole colour is read back first so that only its alpha is replaced.
    engine::Color c = target->color();
    c.a = alpha;
    target->SetColor(c);
    finish();
    return;
  }
  Run(engine::Tweens::Fade(target, alpha, time).SetEase(ease), finish);
}

}  // namespace garage
