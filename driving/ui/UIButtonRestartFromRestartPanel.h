#pragma once
// UIButtonRestartFromRestartPanel: the results panel's restart button. It blocks
// itself for 3 s; while the reveal still plays it hides the results 1 s later and
// restarts 3 s later, after the reveal it hides them at once and restarts 1.5 s
// later (all in real time).

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace garage {
class UIAnimationGroup;
}

namespace driving {

class UIManager;
class UIWinPanel;

class UIButtonRestartFromRestartPanel : public garage::UIButtonBase {
 public:
  static constexpr float kBlockSeconds = 3.0f;
  static constexpr float kHideDelayDuringReveal = 1.0f;
  static constexpr float kRestartDelayDuringReveal = 3.0f;
  static constexpr float kRestartDelay = 1.5f;

  engine::Ref<UIManager> _manager;
  engine::Ref<UIWinPanel> _uIWinPanel;
  engine::Ref<garage::UIAnimationGroup> _uIAnimationGroup;

 protected:
  void ButtonPressed() override;
};

}  // namespace driving
