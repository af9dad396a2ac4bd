#pragma once
// UIAnimMoveAnchPos: the element slides between its anchored positions _defLocalPos
// (start) and _targetPos (end) over the duration with _ease. Without a rectangle set
// it takes its own.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class RectTransform;
}

namespace garage {

class UIAnimMoveAnchPos : public UIAnimActionBase {
 public:
  engine::Vector2 _defLocalPos;
  engine::Vector2 _targetPos;
  engine::Ref<engine::RectTransform> _layoutRect;
  engine::Ease _ease = engine::Ease::Linear;

  void Awake() override;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;
};

}  // namespace garage
