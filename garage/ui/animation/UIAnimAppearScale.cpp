/*
 * Drives the element's scale between hidden and full size. The forward logic returns one tween, or
 * a sequence of two when _secondStep is set.
 */
#include "garage/ui/animation/UIAnimAppearScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

using engine::Tweens;

void UIAnimAppearScale::PlayForwardImmediateLogic() { transform()->SetLocalScale(engine::Vector3::One()); }

void UIAnimAppearScale::PlayBackImmediateLogic() { transform()->SetLocalScale(uianim::FlatScale(_defaultHiddenScale)); }

engine::Tween UIAnimAppearScale::PlayForwardLogic() {
  // The shares need not add up to 1: with _duration 2 and the default shares, the first step takes
  // 1.5 s and the second 2 s, so both together take 3.5 s.
  engine::Tween first =
      Tweens::Scale(transform(), uianim::FlatScale(_firstStepAppear), _firstDuration * _duration).SetEase(_firstEase);
  if (!_secondStep) return first;
  engine::Sequence sequence = Tweens::NewSequence();
  sequence.Append(first).Append(
      Tweens::Scale(transform(), uianim::FlatScale(_secondStepAppear), _secondDuration * _duration)
          .SetEase(_secondEase));
  return sequence;
}

engine::Tween UIAnimAppearScale::PlayBackLogic() {
  return Tweens::Scale(transform(), uianim::FlatScale(_defaultHiddenScale), 0.5f).SetEase(engine::Ease::Linear);
}

}  // namespace garage
