/*
 * Shows the string stored under the alias's member name, without a fallback text.
 */
#include "content/localization/LanguageText.h"

#include <string>

namespace content {

void LanguageText::Refresh(Languages::Language) {
  if (text) text->SetText(LocalizationManager::GetString(std::string(framework::EnumName(alias))));
}

}  // namespace content
