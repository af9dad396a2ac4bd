/*
 * Runs the base panel's show or hide first, then plays the animation in the matching direction;
 * without a group only the base part happens.
 */
#include "driving/ui/UIPausePanel.h"

#include "engine/core/GameObject.h"
#include "garage/ui/animation/UIAnimationGroup.h"

namespace driving {

void UIPausePanel::Awake() {
  if (!_uIAnimationGroup) _uIAnimationGroup = GetComponent<garage::UIAnimationGroup>();
}

void UIPausePanel::Show() {
  garage::UIPanelBase::Show();
  if (_uIAnimationGroup) _uIAnimationGroup->PlayForward();
}

void UIPausePanel::Hide() {
  garage::UIPanelBase::Hide();
  if (_uIAnimationGroup) _uIAnimationGroup->PlayBack();
}

}  // namespace driving
