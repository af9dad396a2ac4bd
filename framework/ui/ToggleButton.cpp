/*
 * Caches the object's rectangle and toggle on waking and binds the toggle's change event to the
 * virtual handler, so a subclass that overrides Awake must call this one too.
 */
#include "framework/ui/ToggleButton.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "framework/ui/RectLayoutUtils.h"

namespace framework {

void ToggleButton::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  toggle = GetComponent<engine::Toggle>();
  if (engine::Toggle* t = toggle.Get()) t->onValueChanged += engine::Action<bool>::Bind(this, &ToggleButton::Changed);
  if (auto* animator = GetComponent<engine::UiAnimator>()) animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (center_pivot) RectLayoutUtils::CenterPivot(rectTransform.Get());
}

// Does nothing while the toggle reference is empty.
void ToggleButton::SetToggle(bool value) {
  if (engine::Toggle* t = toggle.Get()) t->SetIsOn(value);
}

}  // namespace framework
