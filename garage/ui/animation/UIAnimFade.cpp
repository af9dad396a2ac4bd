/*
 * Moves an image's alpha to one of two stored values, at once through uianim::SetAlpha or as a
 * fade over _duration, so both ways end alike.
 */
#include "garage/ui/animation/UIAnimFade.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

void UIAnimFade::Awake() {
  if (!_image) _image = GetComponent<engine::Image>();
  if (!_image) engine::Debug::LogError("ERROR!! No image on GO");
}

void UIAnimFade::PlayForwardImmediateLogic() { uianim::SetAlpha(_image.Get(), _targetColorA); }

void UIAnimFade::PlayBackImmediateLogic() { uianim::SetAlpha(_image.Get(), _defaultColorA); }

engine::Tween UIAnimFade::PlayForwardLogic() {
  // A step without an image gives an empty tween, so no fade is built on a null pointer.
  if (!_image) return {};
  return engine::Tweens::Fade(_image.Get(), _targetColorA, _duration);
}

engine::Tween UIAnimFade::PlayBackLogic() {
  if (!_image) return {};
  return engine::Tweens::Fade(_image.Get(), _defaultColorA, _duration);
}

}  // namespace garage
