/*
 * Plays the pause panel away and resumes driving through a delayed call, with the button off in
 * between.
 */
#include "driving/ui/UIButtonPlayFromPause.h"

#include "driving/ui/RealtimeCall.h"
#include "driving/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "garage/ui/animation/UIAnimationGroup.h"

namespace driving {

void UIButtonPlayFromPause::ButtonPressed() {
  if (_animationGroup) _animationGroup->PlayBack();
  if (Button()) Button()->SetInteractable(false);
  RealtimeCall(this, kResumeDelay, [](UIButtonPlayFromPause& self) {
    if (self._uIManager) self._uIManager->OpenMainPanel();
  });
}

void UIButtonPlayFromPause::OnDisable() {
  garage::UIButtonBase::OnDisable();
  // ButtonPressed turns the button off, and nothing else here turns it on again for the next
  // pause.
  if (Button()) Button()->SetInteractable(true);
}

}  // namespace driving
