#include "content/localization/LanguageText.h"

#include <string>

#include "content/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"

namespace content {

void LanguageText::Awake() {
  engine::Text* widget = GetComponent<engine::Text>();
  text = widget ? widget : gameObject()->AddComponent<engine::Text>();
}

void LanguageText::OnEnable() {
  Refresh(Languages::Language::None);
  LocalizationManager::OnLanguageLoaded() += engine::Action<Languages::Language>::Bind(this, &LanguageText::Refresh);
}

void LanguageText::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= engine::Action<Languages::Language>::Bind(this, &LanguageText::Refresh);
}

void LanguageText::Refresh(Languages::Language) {
  if (text) text->SetText(LocalizationManager::GetString(std::string(framework::EnumName(alias))));
}

}  // namespace content
