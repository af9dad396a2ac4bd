/*
 * Hides the results at once and goes home through a delayed call.
 */
#include "driving/ui/UIButtonHomeFromRestartPanel.h"

#include "devtools/debug/Buffer.h"
#include "driving/ui/RealtimeCall.h"
#include "driving/ui/UIManager.h"
#include "driving/ui/UIWinPanel.h"

namespace driving {

void UIButtonHomeFromRestartPanel::ButtonPressed() {
  devtools::Buffer::SetGarageImmediateInMenu(true);
  // The 2 s block outlasts the 1.5 s wait, to keep a second tap from queuing another trip home.
  DisableInteracteble(kBlockSeconds);
  if (_uIWinPanel) _uIWinPanel->Hide();
  RealtimeCall(this, kHomeDelay, [](UIButtonHomeFromRestartPanel& self) {
    if (self._manager) self._manager->GoHome();
  });
}

}  // namespace driving
