/*
 * Answers which languages are offered, which one is current and which one to start with. The
 * current language lives in LocalizationManager, to which SetLanguage and GetLanguage forward, and
 * the offered list is read from the settings at each call. DetectLanguage tries the saved choice,
 * the device language, a related language and then the main one. The saved choice it reads is the
 * number SaveSetting writes.
 */
#include "content/localization/Languages.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationStorage.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemLanguage.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/utils/Utils.h"

namespace content {

using Language = Languages::Language;
using framework::WYNDebug;
using framework::WYNDebugExtensions;

const std::vector<Language>& Languages::available_languages() {
  return framework::WYNSettings::Settings().available_languages;
}

bool Languages::IsAvailable(Language language) {
  const auto& offered = available_languages();
  return std::find(offered.begin(), offered.end(), language) != offered.end();
}

// Gives the position in the settings list, or -1 if absent. None is refused before the search, so
// it has no position even if the list contains it.
int Languages::IndexOfLocalStorage(Language language) {
  if (language == Language::None) return -1;
  const auto& local = framework::WYNSettings::Settings().localized_local_storage;
  auto it = std::find(local.begin(), local.end(), language);
  return it == local.end() ? -1 : static_cast<int>(it - local.begin());
}

void Languages::SaveSetting(Language language) {
  // Stored as the enumeration's number, so renumbering the members would change what existing
  // saves mean.
  engine::PlayerPrefs::SetInt(settings_lang_pref, static_cast<int>(language));
  framework::NextFrameCall::SavePrefs();
}

void Languages::SetLanguage(Language language) {
  WYNDebugExtensions::Log(WYNDebug::Localization, "SetLanguage: " + NameOf(language));
  LocalizationManager::SetLanguage(language);
}

// Matches exactly, capitals included, and among the offered languages only; any other name leaves
// the language as it is.
void Languages::SetLanguageByName(std::string_view name) {
  for (Language language : available_languages()) {
    if (framework::EnumName(language) == name) {
      SetLanguage(language);
      return;
    }
  }
}

Language Languages::GetLanguage() { return LocalizationManager::GetLanguage(); }

std::string Languages::GetLanguageName() { return NameOf(GetLanguage()); }

std::string Languages::NameOf(Language language) {
  std::string_view name = framework::EnumName(language);
  // Values cast from a number may have no member name; they are shown as that number.
  return name.empty() ? std::to_string(static_cast<int>(language)) : std::string(name);
}

Language Languages::GetMainLanguage() {
  const auto& offered = available_languages();
  // The test for an empty list must stay ahead of front(), which needs at least one element.
  if (offered.empty() || IsAvailable(Language::English)) return Language::English;
  return offered.front();
}

// Steps through the offered list and wraps round: with English, French, German, the one after
// German is English. A current language outside the list, or an empty list, gives the current
// language back.
Language Languages::GetNextLanguage() {
  Language current = GetLanguage();
  const auto& offered = available_languages();
  auto it = std::find(offered.begin(), offered.end(), current);
  if (it == offered.end()) return current;
  ++it;
  return it == offered.end() ? offered.front() : *it;
}

Language Languages::GetSystemLanguage() {
  Language language = GetOSLanguage();
  WYNDebugExtensions::Log(WYNDebug::Localization, "Device language is " + NameOf(language));
  return language;
}

Language Languages::GetOSLanguage() {
  using engine::SystemLanguage;
  SystemLanguage system = engine::Application::SystemLanguageCode();
  if (system == SystemLanguage::Catalan) return Language::Spanish;
  // Elsewhere than on Android, Hindi passes through to the plain cast at the end.
  if (system == SystemLanguage::Hindi && engine::Application::Platform() == engine::RuntimePlatform::Android) {
    // The locale's language name in US English, read as a member name.
    return framework::Utils::ToEnum(engine::Application::SystemLanguageEnglishName(), Language::English);
  }
  if (system == SystemLanguage::ChineseSimplified || system == SystemLanguage::ChineseTraditional) {
    return Language::Chinese;
  }
  // Relies on both enumerations using the same numbers for the languages not handled above;
  // renumbering one would break detection.
  return static_cast<Language>(static_cast<int>(system));
}

// A saved choice counts only while it is still offered. Without checkAvailable the device language
// is returned even if it is not offered. With English and Russian offered, a Ukrainian device gets
// Russian through the override, and a Finnish one falls through to English.
Language Languages::DetectLanguage(bool checkAvailable) {
  auto saved = static_cast<Language>(engine::PlayerPrefs::GetInt(settings_lang_pref, 0));
  if (saved != Language::None && IsAvailable(saved)) return saved;
  Language device = GetSystemLanguage();
  if (!checkAvailable || IsAvailable(device)) return device;
  Language grouped = GetOverrideLanguage(device);
  if (IsAvailable(grouped)) return grouped;
  return GetMainLanguage();
}

Language Languages::GetOverrideLanguage(Language language) {
  switch (language) {
    case Language::Belarusian:
    case Language::Latvian:
    case Language::Lithuanian:
    case Language::Ukrainian:
      return Language::Russian;
    default:
      return language;
  }
}

// Folds raw system language numbers the way GetOSLanguage does for Catalan and the two Chinese
// scripts; other numbers, Hindi included, come back unchanged.
int Languages::FinlterNotSupported(int systemLanguage) {
  using engine::SystemLanguage;
  switch (static_cast<SystemLanguage>(systemLanguage)) {
    case SystemLanguage::Catalan:
      return static_cast<int>(SystemLanguage::Spanish);
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return static_cast<int>(SystemLanguage::Chinese);
    default:
      return systemLanguage;
  }
}

// Goes by the device language, not by the one chosen in the game.
bool Languages::IsMuslim() {
  switch (GetOSLanguage()) {
    case Language::Arabic:
    case Language::Indonesian:
    case Language::Turkish:
    case Language::Kazakh:
      return true;
    default:
      return false;
  }
}

// Hands out the manager's OnLanguageLoaded event itself, the one LangButton listens to, so there
// is no second event to keep in step.
framework::EventAccessor<Language> Languages::OnLangChange() { return LocalizationManager::OnLanguageLoaded(); }

}  // namespace content
