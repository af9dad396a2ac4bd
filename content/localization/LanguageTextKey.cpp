/*
 * Looks up text_key at each refresh, passing the widget's first text as the fallback.
 */
#include "content/localization/LanguageTextKey.h"

namespace content {

void LanguageTextKey::Refresh(Languages::Language) {
  if (!text) return;
  // Must come before SetText, which overwrites the authored text.
  if (defaultValue.empty()) defaultValue = text->text();
  text->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

}  // namespace content
