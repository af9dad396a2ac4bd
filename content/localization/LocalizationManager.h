#pragma once
// LocalizationManager: the text and sound lookup every screen and the audio layer go
// through. It holds the current storage (which language is ready, and its sounds) and
// the current text table; both live for the engine run, and a new table replaces the
// old one whole.
//
// Until a storage exists the language is the detected one; until the first table
// arrives every text lookup answers its default. Making a language ready loads its
// texts (from the application, the text cache or a download), and the texts of a
// language that is no longer wanted when they arrive are dropped. Main thread only.

#include <memory>
#include <string>

#include "content/localization/Languages.h"
#include "content/localization/LocalizationStorage.h"
#include "content/localization/LocalizationText.h"
#include "content/localization/TextFormat.h"
#include "framework/events/EventAccessor.h"

namespace content {

class LocalizationManager {
 public:
  using Language = Languages::Language;
  using Clip = LocalizationStorage::Clip;

  static constexpr const char* kMissing = LocalizationText::empty;
  static constexpr const char* earlyTryMessage =
      "Resources are still being analyzed. Everything should be ready during the transition from the initialization "
      "scene.";

  // The current table, or null before the first load.
  static std::shared_ptr<LocalizationText> localization_text();
  // The current storage, or null before start-up.
  static LocalizationStorage* storage();
  // The table's language; None without a table.
  static Language loaded_text_lang();

  // Takes the storage and makes the target language ready (the detected one for None).
  static void Initialize(std::shared_ptr<LocalizationStorage> storage_handler, Language target);
  static void SetLanguage(Language language);
  static Language GetLanguage();

  // The text of a key in the current language; `defValue` when the key is missing
  // (or "####" with an error when the default is empty) and before any table is loaded.
  static std::string GetString(const std::string& key, const std::string& defValue);
  // The same with the default "####": a missing key answers "####" without an error.
  static std::string GetString(const std::string& key);

  // The clip of the current language, else the neutral one, else null (logged).
  static Clip GetSound(const std::string& name);
  static void AddSound(const Clip& clip, bool multilanguage);

  // Starts loading a language's texts (nothing when they are the current table's or
  // the project has no text files).
  static void InitLanguageText(Language language);
  // Where a text load ends: a table for the language wanted becomes current; a failed
  // load falls back to the main language's texts; a late answer for a language no
  // longer wanted is dropped.
  static void ResultLoadTextHandler(std::shared_ptr<LocalizationText> result, bool successfully, Language lang);
  // ".json", ".xml" or empty for the formats without a file.
  static std::string FileExtension(TextFormat format);

  // Raised with the new language each time a storage makes a language ready.
  static framework::EventAccessor<Language> OnLanguageLoaded();
};

}  // namespace content
