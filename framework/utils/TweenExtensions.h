#pragma once
// TweenExtensions: tween handles that may be empty or ended.

#include "engine/tween/Tween.h"

namespace framework {

class TweenExtensions {
 public:
  // Kills the tween when it exists and is active (jumping to its end first when
  // complete); otherwise nothing.
  static void KillIfValid(engine::Tween& tween, bool complete = false) {
    if (IsActiveTween(tween)) tween.Kill(complete);
  }
  static bool IsActiveTween(const engine::Tween& tween) { return tween && tween.IsActive(); }
};

}  // namespace framework
