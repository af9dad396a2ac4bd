/*
 * Holds the sound tables and the ready language that concrete storages fill, and runs the common
 * last step of a language change. A storage fills its tables through AddSound and then calls
 * SetReadyLanguage, which starts the texts and raises the event shared by all storages. Lookups
 * and insertions both go through SoundKey, so clip names match whatever their case.
 */
#include "content/localization/LocalizationStorage.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "content/localization/LocalizationManager.h"
#include "engine/core/RunState.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content {
namespace {

struct StorageEvents {
  framework::SafeEvent<Languages::Language> onLanguageLoaded;
};

bool Find(const LocalizationStorage::SoundTable& table, const std::string& name, LocalizationStorage::Clip& clip) {
  auto it = table.find(LocalizationStorage::SoundKey(name));
  if (it == table.end()) {
    clip.reset();
    return false;
  }
  clip = it->second;
  return true;
}

}  // namespace

framework::SafeEvent<Languages::Language>& LocalizationStorage::OnLanguageLoaded() {
  return engine::RunState<StorageEvents>().onLanguageLoaded;
}

std::string LocalizationStorage::SoundKey(const std::string& name) {
  std::string key = name;
  // The unsigned char parameter matters: tolower is undefined for most negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

LocalizationStorage::Language LocalizationStorage::GetLoadedLang() {
  return loaded_lang != Language::None ? loaded_lang : Languages::DetectLanguage(false);
}

bool LocalizationStorage::IsLanguageReady() { return loaded_lang != Language::None; }

bool LocalizationStorage::TryGetSoundLang(const std::string& name, Clip& clip) {
  return Find(language_sounds, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(const std::string& name, Clip& clip) {
  if (nonlanguage_sounds.empty()) {
    clip.reset();
    return true;
  }
  return Find(nonlanguage_sounds, name, clip);
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
  // Set first, so a handler of the event that asks for the language already gets the new one.
  loaded_lang = lang;
  if (lang == Language::None) return;
  LocalizationManager::InitLanguageText(lang);
  if (save) Languages::SaveSetting(lang);
  OnLanguageLoaded().Invoke(lang);
}

void LocalizationStorage::AddSound(const Clip& clip, SoundTable& target) {
  try {
    if (!clip) throw std::invalid_argument("clip");
    // emplace leaves an existing entry alone, so of Click and click the first one added stays. The
    // throw lands in the catch below, so one refused clip is logged and a caller's loop goes on
    // with the rest.
    if (!target.emplace(SoundKey(clip->Name()), clip).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " + SoundKey(clip->Name()));
    }
  } catch (...) {
    framework::WYNDebugExtensions::Exception(framework::WYNDebug::Localization,
                                             "Can't add sound [" + (clip ? clip->Name() : std::string()) + "]",
                                             std::current_exception());
  }
}

}  // namespace content
