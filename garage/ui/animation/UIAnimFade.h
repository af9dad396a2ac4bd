#pragma once
// UIAnimFade: an image's alpha between _defaultColorA (start) and _targetColorA (end)
// over the duration; its other channels stay. Without an image set it takes the one
// on its own object.

#include "engine/core/Ref.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class Image;
}

namespace garage {

class UIAnimFade : public UIAnimActionBase {
 public:
  engine::Ref<engine::Image> _image;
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
