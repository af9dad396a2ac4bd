#pragma once
// UIButtonHomeFromRestartPanel: the results panel's home button. It marks that the
// menu opens the garage at once, blocks itself for 2 s, hides the results and goes
// home 1.5 s of real time later.

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace driving {

class UIManager;
class UIWinPanel;

class UIButtonHomeFromRestartPanel : public garage::UIButtonBase {
 public:
  static constexpr float kBlockSeconds = 2.0f;
  static constexpr float kHomeDelay = 1.5f;

  engine::Ref<UIManager> _manager;
  engine::Ref<UIWinPanel> _uIWinPanel;

 protected:
  void ButtonPressed() override;
};

}  // namespace driving
