/*
 * Springs the element to full size while it turns, and shrinks it while it turns back. Both
 * directions are sequences that join the rotation to a scale tween.
 */
#include "garage/ui/animation/UIAnimAppearWithRotate.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

using engine::Tweens;

void UIAnimAppearWithRotate::PlayForwardImmediateLogic() {
  transform()->SetLocalScale(engine::Vector3::One());
  transform()->SetLocalRotation(engine::Quaternion::Identity());
}

void UIAnimAppearWithRotate::PlayBackImmediateLogic() {
  transform()->SetLocalScale(uianim::FlatScale(_defaultHiddenScale));
  transform()->SetLocalRotation(engine::Quaternion::Identity());
}

engine::Tween UIAnimAppearWithRotate::PlayForwardLogic() {
  engine::Sequence sequence = Tweens::NewSequence();
  // The last spring waits for the longer of the two joined tweens. That is normally the turn, but
  // with _duration 0.1 the turn takes 0.15 s and the spring starts at 0.2 s, after the scale.
  sequence.Append(Tweens::Scale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutElastic))
      .Join(Tweens::Rotate(transform(), engine::Vector3(0.0f, 0.0f, _rotateAngle), 1.5f * _duration))
      .Append(Tweens::Scale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutElastic));
  // OnForwardDone hangs on this sequence's completion, so it too waits until something drives the
  // sequence.
  sequence.Pause();
  return sequence;
}

engine::Tween UIAnimAppearWithRotate::PlayBackLogic() {
  engine::Sequence sequence = Tweens::NewSequence();
  sequence
      .Append(Tweens::Scale(transform(), uianim::FlatScale(_defaultHiddenScale), 0.5f).SetEase(engine::Ease::Linear))
      .Join(Tweens::Rotate(transform(), engine::Vector3::Zero(), 0.5f));
  return sequence;
}

}  // namespace garage
