#include "framework/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"

namespace framework {

void ToggleButton::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  toggle = GetComponent<engine::Toggle>();
  if (toggle) toggle->onValueChanged += engine::Action<bool>::Bind(this, &ToggleButton::ToggleChanged);
  if (auto* animator = GetComponent<engine::UiAnimator>()) animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (center_pivot && rectTransform) {
    engine::RectTransform* rect = rectTransform.Get();
    const engine::Vector2 pivot = rect->Pivot();
    const engine::Vector2 size(rect->rect().width, rect->rect().height);
    const engine::Vector2 shift((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y);
    rect->SetPivot(engine::Vector2(0.5f, 0.5f));
    rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
  }
}

void ToggleButton::SetToggle(bool value) {
  if (toggle) toggle->SetIsOn(value);
}

}  // namespace framework
