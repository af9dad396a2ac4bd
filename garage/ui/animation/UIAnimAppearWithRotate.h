#pragma once
// UIAnimAppearWithRotate: the element springs to full size while turning by
// _rotateAngle, then springs once more. With a duration of 1: scale 0-0.2 s, turn
// 0-1.5 s, second spring 1.5-2.0 s. Its forward sequence is made paused, so it moves
// only inside a UIAnimation. Back it shrinks and turns back in 0.5 s.

#include "engine/math/Vector2.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

class UIAnimAppearWithRotate : public UIAnimActionBase {
 public:
  engine::Vector2 _defaultHiddenScale{0.0f, 0.0f};
  float _rotateAngle = 180.0f;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;
};

}  // namespace garage
