#pragma once
// UIAnimLineGrow: a line grows along x from 0 to full length (back: shrinks to 0)
// over the duration with _ease. Both tweens are made paused, so they move only
// inside a UIAnimation.

#include "engine/tween/Ease.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

class UIAnimLineGrow : public UIAnimActionBase {
 public:
  engine::Ease _ease = engine::Ease::Linear;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;

 private:
  engine::Tween GrowTo(float x);
};

}  // namespace garage
