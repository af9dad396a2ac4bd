/*
 * Keeps a flag image and a caption in step with the current language, and fills a container with
 * one toggle per recognised flag. Waking indexes the sprites of lang_array by the language their
 * names spell; both the display and SpawnToggles go through that index, so lang_array must not be
 * shortened or reordered without building it again. Enabling shows the current language and then
 * subscribes SetSprite; disabling drops the subscription, and a change missed meanwhile is caught
 * up at the next enabling.
 */
#include "content/localization/LangButton.h"

#include <algorithm>

#include "content/localization/LangToggle.h"
#include "content/localization/LocalizationManager.h"
#include "engine/core/Resources.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/utils/Utils.h"

namespace content {

using framework::WYNDebug;
using framework::WYNDebugExtensions;
using Language = Languages::Language;

void LangButton::Awake() {
  if (Languages::available_languages().size() <= 1 && parentSettings) parentSettings->SetActive(false);
  img = GetComponent<engine::Image>();
  BuildIconTable();
}

void LangButton::OnEnable() {
  SetSprite(Languages::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += engine::Action<Language>::Bind(this, &LangButton::SetSprite);
}

void LangButton::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= engine::Action<Language>::Bind(this, &LangButton::SetSprite);
}

// Stores positions in lang_array, not sprites. Null slots are skipped but still counted: English,
// null, French gives English 0 and French 2. iconsBuilt is set even if no name was recognised, so
// SpawnToggles does not repeat the work.
void LangButton::BuildIconTable() {
  lang_icons.clear();
  iconsBuilt = true;
  for (int i = 0; i < static_cast<int>(lang_array.size()); ++i) {
    const auto& sprite = lang_array[i];
    if (!sprite) continue;
    // None doubles as the failure result, so a sprite actually named "None" is rejected as well.
    Language language = framework::Utils::ToEnum(sprite->Name(), Language::None);
    if (language == Language::None) {
      WYNDebugExtensions::Error(WYNDebug::Localization, "Icon Key should be language name, but is: " + sprite->Name());
      continue;
    }
    auto it = std::find_if(lang_icons.begin(), lang_icons.end(), [&](const auto& e) { return e.first == language; });
    if (it != lang_icons.end()) {
      // For a duplicate the later sprite wins while the language keeps its first place: English,
      // French, English gives English 2, then French 1.
      it->second = i;
    } else {
      lang_icons.emplace_back(language, i);
    }
  }
}

void LangButton::SetSprite(Language language) {
  // Without a flag for the language the previous picture stays, while the caption below still
  // changes.
  if (auto flag = GetLangSprite(language); flag && img) img->SetSprite(flag);
  if (language_text) language_text->SetText(GetLangText(language));
}

std::shared_ptr<engine::Sprite> LangButton::GetLangSprite(Language language) {
  auto it = std::find_if(lang_icons.begin(), lang_icons.end(), [&](const auto& e) { return e.first == language; });
  if (it == lang_icons.end()) {
    WYNDebugExtensions::Log(WYNDebug::Localization, "Language icon not found for name: " + Languages::NameOf(language));
    return nullptr;
  }
  return lang_array[it->second];
}

std::string LangButton::GetLangText(Language language) {
  switch (language) {
    case Language::Belarusian:
      return "Мова: Беларуская";
    case Language::Catalan:
      return "Idioma: català";
    case Language::Chinese:
      return "语言中文";
    case Language::Czech:
      return "Jazyk: čeština";
    case Language::Danish:
      return "Sprog: dansk";
    case Language::Dutch:
      return "Taal: Nederlands";
    case Language::Finnish:
      return "Suomalainen";
    case Language::French:
      return "Langue: Française";
    case Language::German:
      return "Sprache: Deutsche";
    case Language::Greek:
      return "ελληνική γλώσσα";
    case Language::Indonesian:
      return "Bahasa: Indonesia";
    case Language::Italian:
      return "lingua italiana";
    case Language::Japanese:
      return "日本語";
    case Language::Korean:
      return "언어 한국어";
    case Language::Norwegian:
      return "Norsk språk";
    case Language::Polish:
      return "Język: Polski";
    case Language::Portuguese:
      return "Idioma: Portugues";
    case Language::Romanian:
      return "limba română";
    case Language::Russian:
      return "Язык: Русский";
    case Language::Spanish:
      return "Lengua: Española";
    case Language::Turkish:
      return "Dil Türkçe";
    case Language::Ukrainian:
      return "Мова: Українська";
    case Language::Vietnamese:
      return "Tiếng việt";
    case Language::Hindi:
      return "भाषा हिंदी";
    // English has no case of its own and comes out here as "Language: English"; a value without a
    // member name shows its number.
    default:
      return "Language: " + Languages::NameOf(language);
  }
}

void LangButton::SpawnToggles() {
  if (!toggles_parrent || toggle_template.empty()) return;
  // Covers a call that comes before Awake has built the table.
  if (!iconsBuilt) BuildIconTable();
  engine::Transform* container = toggles_parrent.Get();
  // Counting down keeps the remaining indexes valid whether or not a destroyed child leaves the
  // list at once.
  for (int i = container->ChildCount() - 1; i >= 0; --i) engine::Object::Destroy(container->GetChild(i)->gameObject());
  auto* group = container->gameObject()->GetComponent<engine::ToggleGroup>();
  // The toggles wake when the container shows again, after their language is set.
  engine::GameObject* holder = container->gameObject();
  bool wasActive = holder->ActiveSelf();
  holder->SetActive(false);
  for (const auto& [language, index] : lang_icons) {
    engine::GameObject* item = engine::Resources::Instantiate(toggle_template, container);
    if (!item) continue;
    item->SetName(Languages::NameOf(language));
    item->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* toggle = item->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    // The cast gives null for a missing target graphic or one that is not an Image; the toggle
    // then just goes without a flag. The sprite itself is not null, since the table leaves null
    // slots out.
    if (auto* flag = dynamic_cast<engine::Image*>(toggle->TargetGraphic())) flag->SetSprite(lang_array[index]);
    if (auto* langToggle = item->GetComponent<LangToggle>()) langToggle->lang = language;
    if (group) toggle->SetGroup(group);
  }
  // Puts back the container's own earlier state, so a closed list stays closed. In an open one the
  // toggles wake with language and group already set.
  holder->SetActive(wasActive);
}

}  // namespace content
