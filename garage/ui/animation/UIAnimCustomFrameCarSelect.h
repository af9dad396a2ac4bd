#pragma once
// UIAnimCustomFrameCarSelect: the highlight frame of the selected car in the garage
// list: four corner marks slide in from their hidden places and fade in, then the
// background fades in (forward ends at 1.0 s); back, the corners slide out and all
// five images fade out (it ends at 0.8 s). It starts hidden.

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace engine {
class Image;
}

namespace garage {

class UIAnimCustomFrameCarSelect : public UIAnimActionBase {
 public:
  engine::Ref<engine::Image> _imageSelectedBG;
  engine::Ref<engine::Image> _imageLT, _imageRT, _imageLB, _imageRB;
  engine::Vector2 _LTShownPos, _LTHiddenPos;
  engine::Vector2 _RTShownPos, _RTHiddenPos;
  engine::Vector2 _LBShownPos, _LBHiddenPos;
  engine::Vector2 _RBShownPos, _RBHiddenPos;

  void Awake() override;

 protected:
  void PlayForwardImmediateLogic() override;
  void PlayBackImmediateLogic() override;
  engine::Tween PlayForwardLogic() override;
  engine::Tween PlayBackLogic() override;

 private:
  struct Corner {
    engine::Image* image;
    engine::Vector2 shown, hidden;
  };
  std::array<Corner, 4> Corners() const;
  void SetState(bool shown);
};

}  // namespace garage
