#pragma once
// UIAnimAppearScale: the element springs from its hidden scale to full size, in one
// step or two; back it shrinks to the hidden scale in 0.5 s.

#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

class UIAnimAppearScale : public UIAnimActionBase {
 public:
  engine::Vector2 _defaultHiddenScale{0.0f, 0.0f};
  engine::Vector2 _firstStepAppear{1.0f, 1.0f};
  float _firstDuration = 0.75f;  // share of the duration
  engine::Ease _firstEase = engine::Ease::OutElastic;
  bool _secondStep = false;
  engine::Vector2 _secondStepAppear{1.0f, 1.0f};
  float _secondDuration = 1.0f;  // share of the duration
  engine::Ease _secondEase = engine::Ease::OutElastic;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;
};

}  // namespace garage
