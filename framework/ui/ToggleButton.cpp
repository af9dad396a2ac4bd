#include "framework/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "framework/ui/RectLayoutUtils.h"

namespace framework {

void ToggleButton::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  toggle = GetComponent<engine::Toggle>();
  if (toggle) toggle->onValueChanged += engine::Action<bool>::Bind(this, &ToggleButton::ToggleChanged);
  if (auto* animator = GetComponent<engine::UiAnimator>()) animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (center_pivot && rectTransform) RectLayoutUtils::CenterPivot(rectTransform.Get());
}

void ToggleButton::SetToggle(bool value) {
  if (toggle) toggle->SetIsOn(value);
}

}  // namespace framework
