#pragma once
// UIAnimationManager: the ride scene's animation groups that the player car plays:
// the HUD's main panel appears each time driving resumes.

#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

namespace garage {
class UIAnimationGroup;
}

namespace driving {

class UIAnimationManager : public framework::Singleton<UIAnimationManager> {
 public:
  engine::Ref<garage::UIAnimationGroup> _mainPanelAnim;

  garage::UIAnimationGroup* MainPanelAnim() const { return _mainPanelAnim.Get(); }
};

}  // namespace driving
