#pragma once
// UIAnimTextFade: a text's alpha between _defaultColorA (start) and _targetColorA
// (end) over the duration; its other channels stay. Without a text set it takes the
// one on its own object.

#include "engine/core/Ref.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class Text;
}

namespace garage {

class UIAnimTextFade : public UIAnimActionBase {
 public:
  engine::Ref<engine::Text> _text;
  float _targetColorA = 1.0f;
  float _defaultColorA = 0.0f;

  void Awake() override;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;
};

}  // namespace garage
