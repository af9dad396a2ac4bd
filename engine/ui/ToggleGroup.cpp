/*
 * Holds weak entries for its toggles and enforces the group rule by calling back into them.
 * Toggle::Set calls NotifyToggleOn, which switches the others off through their own Set. Loops
 * that switch toggles run over the list returned by Toggles, a copy, so a handler that registers
 * or unregisters a toggle does not disturb them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_) {
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  }
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (toggle && std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : Toggles()) {
    if (t == toggle) continue;
    notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles()) {
    if (t->IsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff_;
  // Without this, Toggle::Set would turn the last toggle straight back on.
  allowSwitchOff_ = true;
  for (Toggle* t : Toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff_ = keep;
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::EnsureValidState() {
  auto toggles = Toggles();
  if (!allowSwitchOff_ && !toggles.empty() && !AnyTogglesOn()) toggles.front()->SetIsOn(true);
  auto on = ActiveToggles();
  // The first registered toggle that is on wins. It stays on throughout, so the others are free to
  // go off.
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
