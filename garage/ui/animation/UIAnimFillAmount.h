#pragma once
// UIAnimFillAmount: an image's fill between _defaultFillAmount (start) and
// _targetFillAmount (end) over the duration. Without an image set it takes the one on
// its own object, and it makes its image a filled one.

#include "engine/core/Ref.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class Image;
}

namespace garage {

class UIAnimFillAmount : public UIAnimActionBase {
 public:
  engine::Ref<engine::Image> _image;
  float _targetFillAmount = 1.0f;
  float _defaultFillAmount = 0.0f;

  void Awake() override;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;
};

}  // namespace garage
