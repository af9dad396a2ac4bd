/*
 * Ties one toggle to one language: waking finds or adds the Toggle, then hides the object or marks
 * the current language, and later switch-ons go to Languages::SetLanguage.
 */
#include "content/localization/LangToggle.h"

#include "engine/core/GameObject.h"

namespace content {

void LangToggle::Awake() {
  engine::Toggle* widget = GetComponent<engine::Toggle>();
  toggle = widget ? widget : gameObject()->AddComponent<engine::Toggle>();
  // The early return also leaves a hidden toggle unsubscribed.
  if (!Languages::IsAvailable(lang)) {
    gameObject()->SetActive(false);
    return;
  }
  if (lang == Languages::GetLanguage()) toggle->SetIsOn(true);
  // Subscribed only now, so that waking never switches language.
  toggle->onValueChanged += engine::Action<bool>::Bind(this, &LangToggle::OnValueChanged);
}

void LangToggle::OnValueChanged(bool enabled) {
  if (enabled) Languages::SetLanguage(lang);
}

}  // namespace content
