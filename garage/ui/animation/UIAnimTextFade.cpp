/*
 * Moves a text's alpha to one of two stored values, directly through uianim::SetAlpha or as a fade
 * over _duration, with the same end value either way.
 */
#include "garage/ui/animation/UIAnimTextFade.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "garage/ui/animation/UIAnimTargets.h"

namespace garage {

void UIAnimTextFade::Awake() {
  if (!_text) _text = GetComponent<engine::Text>();
  if (!_text) engine::Debug::LogError("ERROR!! No image on GO");
}

void UIAnimTextFade::PlayForwardImmediateLogic() { uianim::SetAlpha(_text.Get(), _targetColorA); }

void UIAnimTextFade::PlayBackImmediateLogic() { uianim::SetAlpha(_text.Get(), _defaultColorA); }

engine::Tween UIAnimTextFade::PlayForwardLogic() {
  // Checked here because the fade is built on the raw pointer; an empty tween stands for a missing
  // text.
  if (!_text) return {};
  return engine::Tweens::Fade(_text.Get(), _targetColorA, _duration);
}

engine::Tween UIAnimTextFade::PlayBackLogic() {
  if (!_text) return {};
  return engine::Tweens::Fade(_text.Get(), _defaultColorA, _duration);
}

}  // namespace garage
