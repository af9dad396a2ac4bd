#pragma once
// LocalizationStorage: where the current language and its sounds come from. A storage
// makes a language ready (InitLanguage), which loads that language's texts, saves the
// choice and raises OnLanguageLoaded; LocalizationResources reads the application's
// own resources, and a storage of downloaded bundles can take its place.
//
// Sound tables map the lower-cased clip name to the clip: the current language's clips
// and the language-neutral ones. OnLanguageLoaded is shared by all storages and lives
// for one engine run. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "content/localization/Languages.h"
#include "engine/audio/AudioClip.h"
#include "framework/events/SafeEvent.h"

namespace content {

class LocalizationStorage {
 public:
  using Language = Languages::Language;
  using Clip = std::shared_ptr<engine::AudioClip>;
  using SoundTable = std::map<std::string, Clip>;

  virtual ~LocalizationStorage() = default;

  SoundTable language_sounds;
  SoundTable nonlanguage_sounds;
  Language loaded_lang = Language::None;

  // Raised with the new language each time a storage makes a language ready.
  static framework::SafeEvent<Language>& OnLanguageLoaded();

  // Makes the detected language ready.
  virtual void InitLanguage() = 0;
  virtual void InitLanguage(Language required) = 0;
  // The ready language; the detected one (offered or not) while none is.
  virtual Language GetLoadedLang();
  virtual bool IsLanguageReady();
  virtual bool TryGetSoundLang(const std::string& name, Clip& clip);
  // A storage without neutral sounds answers true with no clip: nothing is missing.
  virtual bool TryGetSoundNonLang(const std::string& name, Clip& clip);

  // The language is ready: its texts start loading, the choice is saved (when asked)
  // and OnLanguageLoaded is raised. None only clears the ready language.
  void SetReadyLanguage(Language lang, bool save);
  // Adds the clip under its lower-cased name; a second clip of that name is refused
  // (logged as an exception on the Localization channel).
  void AddSound(const Clip& clip, SoundTable& target);

  static std::string SoundKey(const std::string& name);
};

}  // namespace content
