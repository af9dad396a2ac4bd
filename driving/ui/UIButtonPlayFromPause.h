#pragma once
// UIButtonPlayFromPause: the pause panel's resume button. It plays the pause panel
// away, ignores taps, and 1.5 s of real time later resumes driving
// (UIManager::OpenMainPanel); taps work again once it is disabled.

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace garage {
class UIAnimationGroup;
}

namespace driving {

class UIManager;

class UIButtonPlayFromPause : public garage::UIButtonBase {
 public:
  static constexpr float kResumeDelay = 1.5f;

  engine::Ref<UIManager> _uIManager;
  engine::Ref<garage::UIAnimationGroup> _animationGroup;

  void OnDisable() override;

 protected:
  void ButtonPressed() override;
};

}  // namespace driving
