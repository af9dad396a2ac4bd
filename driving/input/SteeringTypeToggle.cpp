/*
 * Keeps the chosen steering type in PlayerPrefs and shows it on the panel's buttons.
 * SetSteeringType and OnEnable both end in UpdateButtonsUI, which clears every button and then
 * marks the stored one.
 */
#include "driving/input/SteeringTypeToggle.h"

#include "driving/input/SteeringTypeToggleItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "framework/settings/StoredSetting.h"

namespace driving {

int SteeringTypeToggle::GetSteeringTypeIndex() { return framework::StoredSetting::Int(steeringType, -1, 3, 1); }

void SteeringTypeToggle::SetSteeringType(int type) {
  // Stored before the refresh, because UpdateButtonsUI reads the choice back from the setting.
  engine::PlayerPrefs::SetInt(steeringType, type);
  UpdateButtonsUI();
}

void SteeringTypeToggle::OnEnable() { UpdateButtonsUI(); }

void SteeringTypeToggle::ResetAllButtons() {
  for (auto& button : steeringTypeButtons) {
    if (button) button->transform()->SetLocalScale(engine::Vector3::One());
  }
  for (auto& item : _steeringTypeToggleItems) {
    if (item) item->Deselect();
  }
}

void SteeringTypeToggle::UpdateButtonsUI() {
  ResetAllButtons();
  currentSterringType = GetSteeringTypeIndex();
  if (currentSterringType < 0) return;  // asked at every ride: nothing chosen yet
  const auto index = static_cast<std::size_t>(currentSterringType);
  // The two lists are checked separately, so a short list or an empty entry only loses its own
  // part of the marking.
  if (index < steeringTypeButtons.size() && steeringTypeButtons[index]) {
    steeringTypeButtons[index]->transform()->SetLocalScale(engine::Vector3(1.1f, 1.1f, 1.1f));
  }
  if (index < _steeringTypeToggleItems.size() && _steeringTypeToggleItems[index]) {
    _steeringTypeToggleItems[index]->Select();
  }
}

}  // namespace driving
