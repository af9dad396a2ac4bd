/*
 * Writes one of two stored fill amounts to an image, at once or as a tween over _duration, and
 * does nothing when there is no image.
 */
#include "garage/ui/animation/UIAnimFillAmount.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace garage {

void UIAnimFillAmount::Awake() {
  if (!_image) _image = GetComponent<engine::Image>();
  // Applies to an image assigned beforehand as well as to one found here; one assigned after Awake
  // keeps its type.
  if (_image) _image->SetType(engine::ImageType::Filled);
}

void UIAnimFillAmount::PlayForwardImmediateLogic() {
  if (_image) _image->SetFillAmount(_targetFillAmount);
}

void UIAnimFillAmount::PlayBackImmediateLogic() {
  if (_image) _image->SetFillAmount(_defaultFillAmount);
}

engine::Tween UIAnimFillAmount::PlayForwardLogic() {
  if (!_image) return {};
  return engine::Tweens::Fill(_image.Get(), _targetFillAmount, _duration);
}

engine::Tween UIAnimFillAmount::PlayBackLogic() {
  if (!_image) return {};
  return engine::Tweens::Fill(_image.Get(), _defaultFillAmount, _duration);
}

}  // namespace garage
