/*
 * Runs the reveal of the results panel through its animation groups. While the panel is enabled it
 * listens to its buttons, and a press sends the groups straight to their end. OpenPanel rewinds
 * the groups and then plays them at a speed chosen from the trip's length; Hide plays them back.
 */
#include "driving/ui/UIWinPanel.h"

#include "driving/ui/UIRestartPanelView.h"
#include "engine/core/GameObject.h"
#include "economy/ads/RewardedButton.h"
#include "engine/core/Action.h"
#include "engine/core/Debug.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace driving {

// Both bounds of the middle band are strict, so 200 s gives 3 while 320 s falls through to 1.
float UIWinPanel::RevealTimeScale(float timeOfTrip) {
  if (timeOfTrip < 120.0f) return 4.0f;
  if (timeOfTrip > 120.0f && timeOfTrip < 320.0f) return 3.0f;
  return 1.0f;
}

void UIWinPanel::Awake() {
  if (!_uIRestartPanelView) _uIRestartPanelView = GetComponent<UIRestartPanelView>();
}

void UIWinPanel::OnEnable() {
  for (const auto& button : _buttons) {
    if (button) button->OnButtonPressed += engine::Action<garage::UIButtonBase*>::Bind(this, &UIWinPanel::OnButtonPressed);
  }
}

void UIWinPanel::OnDisable() {
  for (const auto& button : _buttons) {
    if (button) button->OnButtonPressed -= engine::Action<garage::UIButtonBase*>::Bind(this, &UIWinPanel::OnButtonPressed);
  }
}

void UIWinPanel::OnButtonPressed(garage::UIButtonBase*) {
  for (const auto& group : _groupsShow) {
    if (group) group->PlayForwardImmediate();
  }
}

void UIWinPanel::OpenPanel(float timeOfTrip) {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, "<color=red>PlayAnimation</color>");
  // A new ride's results offer the rewarded video again (its button hides once used);
  // the other buttons keep what the ride set (a room ride has no restart).
  for (const auto& button : _buttons) {
    // The cast gives null for an empty slot as well as for other kinds of button, so both are
    // passed over.
    if (dynamic_cast<economy::RewardedButton*>(button.Get())) button->gameObject()->SetActive(true);
  }
  // A separate loop, so that all groups stand at their start before the first one plays.
  for (const auto& group : _groupsShow) {
    if (group) group->PlayBackImmediate();
  }
  const float timeScale = RevealTimeScale(timeOfTrip);
  for (const auto& group : _groupsShow) {
    if (group) group->PlayForward(timeScale);
  }
}

void UIWinPanel::Hide() {
  for (const auto& group : _groupsShow) {
    if (group) group->PlayBack();
  }
}

}  // namespace driving
