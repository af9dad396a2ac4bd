/*
 * Places a rectangle at one of two anchored positions, at once or as an eased tween, and does
 * nothing when there is no rectangle.
 */
#include "garage/ui/animation/UIAnimMoveAnchPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace garage {

void UIAnimMoveAnchPos::Awake() {
  // The cast gives null when the object has a plain transform; _layoutRect then stays empty and
  // the plays return empty tweens.
  if (!_layoutRect) _layoutRect = dynamic_cast<engine::RectTransform*>(transform());
}

void UIAnimMoveAnchPos::PlayForwardImmediateLogic() {
  if (_layoutRect) _layoutRect->SetAnchoredPosition(_targetPos);
}

void UIAnimMoveAnchPos::PlayBackImmediateLogic() {
  if (_layoutRect) _layoutRect->SetAnchoredPosition(_defLocalPos);
}

engine::Tween UIAnimMoveAnchPos::PlayForwardLogic() {
  if (!_layoutRect) return {};
  return engine::Tweens::AnchorPosition(_layoutRect.Get(), _targetPos, _duration).SetEase(_ease);
}

engine::Tween UIAnimMoveAnchPos::PlayBackLogic() {
  if (!_layoutRect) return {};
  return engine::Tweens::AnchorPosition(_layoutRect.Get(), _defLocalPos, _duration).SetEase(_ease);
}

}  // namespace garage
