/*
 * Each request first stops the running change, then sets the colour directly or tweens it through
 * Run. Both ways share one finish action, so Finished is raised from a single place.
 */
#include "garage/ui/widgets/GraphicColorAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "framework/data/ColorUtils.h"

namespace garage {

void GraphicColorAnimation::SetColor(const engine::Color& colour) {
  SetColor(colour, m_animationTime, engine::Ease::InOutSine);
}

void GraphicColorAnimation::SetColor(const engine::Color& colour, float time, engine::Ease ease) {
  StopAnimation();
  engine::Graphic* target = m_graphic.Get();
  if (!target) return;
  if (framework::ColorUtils::Approximately(colour, target->color())) return;
  engine::Action<> finish = [self = engine::Ref<GraphicColorAnimation>(this)] {
    if (self) self->Finished.Invoke();
  };
  if (time <= 0.0f) {
    target->SetColor(colour);
    // Runs inside the call, so listeners hear Finished before SetColor returns.
    finish();
    return;
  }
  // The tween reads and writes the graphic on later frames, so both lambdas hold a Ref and cope
  // with a graphic destroyed midway.
  engine::Ref<engine::Graphic> graphic(target);
  engine::Tween tween = engine::Tweens::To([graphic] { return graphic ? graphic->color() : engine::Color(); },
                                           [graphic](engine::Color c) {
                                             if (graphic) graphic->SetColor(c);
                                           },
                                           colour, time);
  tween.SetTarget(target).SetEase(ease);
  Run(tween, finish);
}

}  // namespace garage
