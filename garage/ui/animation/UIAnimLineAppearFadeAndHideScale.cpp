/*
 * Plays a fixed fill, hold and scale sequence on one image, and resets that image through
 * SetStartState for every other kind of play.
 */
#include "garage/ui/animation/UIAnimLineAppearFadeAndHideScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

using engine::Tweens;

void UIAnimLineAppearFadeAndHideScale::Awake() {
  if (!_image) _image = GetComponent<engine::Image>();
}

void UIAnimLineAppearFadeAndHideScale::SetStartState() {
  if (!_image) return;
  // The scale is restored along with the fill because the forward play ends at _defaultScale:
  // after a hide to (0, 1), a new fill alone would draw a line of no width.
  _image->transform()->SetLocalScale(uianim::FlatScale(engine::Vector2(1.0f, 1.0f)));
  _image->SetFillAmount(0.0f);
}

void UIAnimLineAppearFadeAndHideScale::PlayForwardImmediateLogic() { SetStartState(); }

void UIAnimLineAppearFadeAndHideScale::PlayBackImmediateLogic() { SetStartState(); }

engine::Tween UIAnimLineAppearFadeAndHideScale::PlayForwardLogic() {
  if (!_image) return {};
  engine::Sequence sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Fill(_image.Get(), 1.0f, 0.25f))
      .AppendInterval(1.0f)
      .Append(Tweens::Scale(_image->transform(), uianim::FlatScale(_defaultScale), 0.5f));
  return sequence;
}

engine::Tween UIAnimLineAppearFadeAndHideScale::PlayBackLogic() {
  // Runs during this call, not when a sequence would reach the step.
  SetStartState();
  return {};
}

}  // namespace garage
