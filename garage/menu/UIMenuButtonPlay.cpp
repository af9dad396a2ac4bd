/*
 * Hides the animations on a tap and enters the next view after a delay; the 2 s block outlasts the
 * 1 s wait, so a second tap cannot queue another entry.
 */
#include "garage/menu/UIMenuButtonPlay.h"

#include "framework/timing/RoutineExtensions.h"
#include "garage/menu/MenuManager.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "garage/views/ScreenView.h"

namespace garage {

void UIMenuButtonPlay::ButtonPressed() {
  DisableInteracteble(kBlockSeconds);
  if (_uIAnimationGroup) _uIAnimationGroup->HideAll();
  // Local Refs let the delayed call work without reading this button's members.
  engine::Ref<MenuManager> menu = _menuManager;
  engine::Ref<ScreenView> view = _canvasScreenView;
  framework::RoutineExtensions::DelayedCall(this, kEnterDelay, [menu, view] {
    if (menu) menu->EnterViewIfSingleplayer(view.Get());
  });
}

}  // namespace garage
