#include "content/localization/LanguageTextKey.h"

#include "content/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"

namespace content {

void LanguageTextKey::Awake() {
  engine::Text* widget = GetComponent<engine::Text>();
  text = widget ? widget : gameObject()->AddComponent<engine::Text>();
}

void LanguageTextKey::OnEnable() {
  Refresh(Languages::Language::None);
  LocalizationManager::OnLanguageLoaded() += engine::Action<Languages::Language>::Bind(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= engine::Action<Languages::Language>::Bind(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::Refresh(Languages::Language) {
  if (!text) return;
  if (defaultValue.empty()) defaultValue = text->text();
  text->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

}  // namespace content
