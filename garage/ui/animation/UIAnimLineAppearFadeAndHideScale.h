#pragma once
// UIAnimLineAppearFadeAndHideScale: a line that draws itself (its fill to 1 in
// 0.25 s), stays a second and then scales to _defaultScale in 0.5 s (1.75 s in all,
// whatever the duration). Its start state is scale (1, 1) and fill 0; the immediate
// forward and the back play both put it there at once (the back play starts no
// tween, so it adds no time to a sequence and raises no back-done event).

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class Image;
}

namespace garage {

class UIAnimLineAppearFadeAndHideScale : public UIAnimActionBase {
 public:
  engine::Ref<engine::Image> _image;
  engine::Vector2 _defaultScale{1.0f, 1.0f};

  void Awake() override;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;

 private:
  void SetStartState();
};

}  // namespace garage
