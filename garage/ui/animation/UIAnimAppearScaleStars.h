#pragma once
// UIAnimAppearScaleStars: a star bursts in: it grows to full size, swells to twice
// that with a spring while turning by _rotateAngle, and settles at its final scale.
// With a duration of 1: scale 0-0.2 s, swell 0.2-0.95 s, turn 0.2-1.7 s, settle
// 1.7-2.2 s. Back it shrinks to the hidden scale and turns back in 0.5 s.

#include "engine/math/Vector2.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

class UIAnimAppearScaleStars : public UIAnimActionBase {
 public:
  engine::Vector2 _defaultHiddenScale{0.0f, 0.0f};
  float _rotateAngle = 180.0f;
  engine::Vector2 _finalScaleAfterPlay{1.0f, 1.0f};

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;
};

}  // namespace garage
