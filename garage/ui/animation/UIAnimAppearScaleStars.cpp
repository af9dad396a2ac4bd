/*
 * Animates a star's scale and rotation together, using sequences in which the turn is joined to a
 * scale step.
 */
#include "garage/ui/animation/UIAnimAppearScaleStars.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

using engine::Tweens;

void UIAnimAppearScaleStars::PlayForwardImmediateLogic() {
  transform()->SetLocalScale(uianim::FlatScale(_finalScaleAfterPlay));
  transform()->SetLocalRotation(engine::Quaternion::Identity());
}

void UIAnimAppearScaleStars::PlayBackImmediateLogic() {
  transform()->SetLocalScale(uianim::FlatScale(_defaultHiddenScale));
  transform()->SetLocalRotation(engine::Quaternion::Identity());
}

engine::Tween UIAnimAppearScaleStars::PlayForwardLogic() {
  engine::Sequence sequence = Tweens::NewSequence();
  // Join starts the turn with the swell, and the next Append waits for the longer of the two. With
  // _duration 2 the swell runs 0.2-1.7 s, the turn 0.2-3.2 s and the settling 3.2-3.7 s; the first
  // and last steps keep their length whatever the duration.
  sequence.Append(Tweens::Scale(transform(), 1.0f, 0.2f))
      .Append(Tweens::Scale(transform(), 2.0f, 0.75f * _duration).SetEase(engine::Ease::OutElastic))
      .Join(Tweens::Rotate(transform(), engine::Vector3(0.0f, 0.0f, _rotateAngle), 1.5f * _duration))
      .Append(
          Tweens::Scale(transform(), uianim::FlatScale(_finalScaleAfterPlay), 0.5f).SetEase(engine::Ease::OutElastic));
  return sequence;
}

engine::Tween UIAnimAppearScaleStars::PlayBackLogic() {
  engine::Sequence sequence = Tweens::NewSequence();
  // Joined, the turn happens while the star is still shrinking; appended, it would start only
  // after the shrink and double the time.
  sequence
      .Append(Tweens::Scale(transform(), uianim::FlatScale(_defaultHiddenScale), 0.5f).SetEase(engine::Ease::Linear))
      .Join(Tweens::Rotate(transform(), engine::Vector3::Zero(), 0.5f));
  return sequence;
}

}  // namespace garage
