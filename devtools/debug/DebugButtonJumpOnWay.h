#pragma once
// DebugButtonJumpOnWay: restarts the ride `_step` road points ahead of the car's
// current point. It hides itself when it wakes; only the scene can show it again.

#include "garage/ui/buttons/UIButtonBase.h"

namespace devtools {

class DebugButtonJumpOnWay : public garage::UIButtonBase {
 public:
  int _step = 100;

  void Awake() override;

 protected:
  void ButtonPressed() override;
};

}  // namespace devtools
