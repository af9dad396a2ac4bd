#pragma once
// UIPausePanel: the ride's pause panel; showing and hiding play its animation group
// forward and back (in real time, so it moves while the game stands).

#include "engine/core/Ref.h"
#include "garage/menu/UIPanelBase.h"

namespace garage {
class UIAnimationGroup;
}

namespace driving {

class UIPausePanel : public garage::UIPanelBase {
 public:
  engine::Ref<garage::UIAnimationGroup> _uIAnimationGroup;

  void Show() override;
  void Hide() override;

  void Awake() override;
};

}  // namespace driving
