#pragma once
// UIAnimShake: forward shakes the element's scale over the duration (the same
// strength on every axis, _vibrato swings, up to _randomness degrees of random
// direction, dying down); back does nothing, and it has no end or start state.

#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

class UIAnimShake : public UIAnimActionBase {
 public:
  float _strength = 1.0f;
  int _vibrato = 10;
  float _randomness = 90.0f;

 protected:
  void PlayForwardImmediateLogic() override {}
  void PlayBackImmediateLogic() override {}
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override { return {}; }
};

}  // namespace garage
