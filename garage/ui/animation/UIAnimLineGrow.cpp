/*
 * Animates only the x scale of its own transform, both directions through GrowTo, while the
 * immediate forms write the whole scale with y at 1 and depth at 0.
 */
#include "garage/ui/animation/UIAnimLineGrow.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

void UIAnimLineGrow::PlayForwardImmediateLogic() {
  transform()->SetLocalScale(uianim::FlatScale(engine::Vector2(1.0f, 1.0f)));
}

void UIAnimLineGrow::PlayBackImmediateLogic() {
  transform()->SetLocalScale(uianim::FlatScale(engine::Vector2(0.0f, 1.0f)));
}

engine::Tween UIAnimLineGrow::GrowTo(float x) {
  // The lambdas outlive this call, so they hold a Ref: once the transform is destroyed, reads give
  // 0 and writes are skipped.
  engine::Ref<engine::Transform> t(transform());
  engine::Tween tween = engine::Tweens::To([t] { return t ? t->LocalScale().x : 0.0f; },
                                           [t](float v) {
                                             if (!t) return;
                                             // The scale is read again at each write, so changes
                                             // made to y and z during the tween are kept.
                                             engine::Vector3 s = t->LocalScale();
                                             s.x = v;
                                             t->SetLocalScale(s);
                                           },
                                           x, _duration);
  tween.SetTarget(transform()).SetEase(_ease);
  tween.Pause();
  return tween;
}

engine::Tween UIAnimLineGrow::PlayForwardLogic() { return GrowTo(1.0f); }

engine::Tween UIAnimLineGrow::PlayBackLogic() { return GrowTo(0.0f); }

}  // namespace garage
