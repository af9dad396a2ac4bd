/*
 * Keeps the on/off state, the fade of its mark and its place in a ToggleGroup in step. Every state
 * change goes through Set, which lets the group react before the mark and onValueChanged do. A
 * toggle is registered with its group only between OnEnable and OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowMark(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group && IsActiveAndEnabled()) group->RegisterToggle(this);
  if (group && isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored before the group is asked, because the group counts the toggles that are on: turning
  // this one on lets the others go off, and turning it off shows whether it was the last.
  isOn_ = value;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(this, notify);
    }
    if (isOn_ != value) return;  // the group kept its last toggle on: nothing changed
  }
  ShowMark(toggleTransition_ == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark(bool instant) {
  if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) group->RegisterToggle(this);
  ShowMark(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
