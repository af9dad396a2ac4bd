/*
 * Runs the same two steps, hide and restart, on one of two schedules, chosen by whether the reveal
 * is still playing at the press.
 */
#include "driving/ui/UIButtonRestartFromRestartPanel.h"

#include "driving/ui/RealtimeCall.h"
#include "driving/ui/UIManager.h"
#include "driving/ui/UIWinPanel.h"
#include "garage/ui/animation/UIAnimationGroup.h"

namespace driving {

void UIButtonRestartFromRestartPanel::ButtonPressed() {
  DisableInteracteble(kBlockSeconds);
  auto hide = [](UIButtonRestartFromRestartPanel& self) {
    if (self._uIWinPanel) self._uIWinPanel->Hide();
  };
  auto restart = [](UIButtonRestartFromRestartPanel& self) {
    if (self._manager) self._manager->Restart();
  };
  // A missing group counts as a finished reveal. During the reveal the restart follows the hide by
  // 2 s (3 - 1), otherwise by 1.5 s.
  if (_uIAnimationGroup && _uIAnimationGroup->IsPlaying()) {
    RealtimeCall(this, kHideDelayDuringReveal, hide);
    RealtimeCall(this, kRestartDelayDuringReveal, restart);
  } else {
    hide(*this);
    RealtimeCall(this, kRestartDelay, restart);
  }
}

}  // namespace driving
