/*
 * Binds the object's button to the virtual click method on waking; a subclass that overrides Awake
 * must call this one, or its clicks are not bound.
 */
#include "framework/ui/ButtonClickHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"
#include "framework/ui/RectLayoutUtils.h"

namespace framework {

void ButtonClickHandler::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  button = GetComponent<engine::Button>();
  // Without a button, nothing is bound.
  if (engine::Button* b = button.Get()) b->onClick += engine::Action<>::Bind(this, &ButtonClickHandler::Clicked);
  if (auto* animator = GetComponent<engine::UiAnimator>()) animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (center_pivot) RectLayoutUtils::CenterPivot(rectTransform.Get());
}

}  // namespace framework
