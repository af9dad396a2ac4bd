/*
 * Rebuilds the dropdown's texts through Refresh, once on enable and then on each language event
 * until disabled. The refresh on enable also picks up a language change made while it was
 * disabled.
 */
#include "garage/ui/widgets/LocalizedDropdownOptions.h"

#include "content/localization/LocalizationManager.h"
#include "engine/ui/Dropdown.h"

namespace garage {

namespace {

// Used for both adding and removing, so the two handlers match. The method pointer is passed in
// because Refresh is private and can be named only inside the class.
engine::Action<content::Languages::Language> Handler(LocalizedDropdownOptions* self,
                                                     void (LocalizedDropdownOptions::*refresh)(content::Languages::Language)) {
  return engine::Action<content::Languages::Language>::Bind(self, refresh);
}

}  // namespace

std::vector<std::string> LocalizedDropdownOptions::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(m_options.size());
  for (const Option& option : m_options) {
    texts.push_back(content::LocalizationManager::GetString(option.key, option.defaultText));
  }
  return texts;
}

void LocalizedDropdownOptions::Awake() {
  if (!m_dropdown) m_dropdown = GetComponent<engine::Dropdown>();
}

void LocalizedDropdownOptions::OnEnable() {
  Refresh(content::Languages::Language::None);
  content::LocalizationManager::OnLanguageLoaded() += Handler(this, &LocalizedDropdownOptions::Refresh);
}

void LocalizedDropdownOptions::OnDisable() {
  content::LocalizationManager::OnLanguageLoaded() -= Handler(this, &LocalizedDropdownOptions::Refresh);
}

void LocalizedDropdownOptions::Refresh(content::Languages::Language) {
  engine::Dropdown* dropdown = m_dropdown.Get();
  if (!dropdown) return;
  std::vector<std::string> texts = Texts();
  // Identical texts leave the dropdown untouched.
  if (texts == dropdown->Options()) return;
  // The choice is an index, so it is saved before the options are cleared and stays right because
  // the order of m_options does not change with the language.
  const int value = dropdown->Value();
  dropdown->ClearOptions();
  dropdown->AddOptions(texts);
  dropdown->SetValueWithoutNotify(value);
}

}  // namespace garage
