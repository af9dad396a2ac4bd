#pragma once
// The game's languages and the rules that pick one. Their numbers are stored (the
// chosen language, "CurrentLanguage") and their names are used as file and folder
// names, so both are fixed. Numbers 1 to 39 match the engine's system-language codes
// (engine::SystemLanguage); 40 to 49 have no member.
//
// The language a player gets: the saved choice while the project still offers it,
// else the device language when offered (Catalan counts as Spanish, both written forms
// of Chinese as Chinese), else Russian for a Belarusian, Latvian, Lithuanian or
// Ukrainian device when Russian is offered, else the main language (English when
// offered or nothing is, else the first offered). Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/events/EventAccessor.h"
#include "framework/utils/EnumMembers.h"

namespace content {

class Languages {
 public:
  enum class Language : std::int32_t {
    None = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Hindi = 50,
    Filipino = 51,
    Kazakh = 52,
    Taiwanese = 53,
  };

  // Preference-store integer: the saved Language number (absent reads 0, None).
  static constexpr const char* settings_lang_pref = "CurrentLanguage";

  // The languages the project offers, in display order (the project settings).
  static const std::vector<Language>& available_languages();
  static bool IsAvailable(Language language);
  // Index in the settings' localized_local_storage; -1 when absent or None.
  static int IndexOfLocalStorage(Language language);
  static bool IsLocalStorage(Language language) { return IndexOfLocalStorage(language) >= 0; }

  // Stores the choice and saves the preference store in the next frame.
  static void SaveSetting(Language language);
  // Makes the language current (logged on the Localization channel).
  static void SetLanguage(Language language);
  // Sets the first offered language whose name is exactly the text; no match does nothing.
  static void SetLanguageByName(std::string_view name);
  static Language GetLanguage();
  static std::string GetLanguageName();
  // The member's name ("English"), or the number for a value that is no member ("43").
  static std::string NameOf(Language language);
  static Language GetMainLanguage();
  // The offered language after the current one, wrapping; the current one when it is
  // not offered or nothing is.
  static Language GetNextLanguage();
  // The device language (logged on the Localization channel).
  static Language GetSystemLanguage();
  // The device language converted from the engine's system-language code; may be a
  // number with no member (42 Hindi off Android, 43 unknown).
  static Language GetOSLanguage();
  static Language DetectLanguage(bool checkAvailable);
  // Belarusian, Latvian, Lithuanian and Ukrainian read as Russian.
  static Language GetOverrideLanguage(Language language);
  // Catalan gives Spanish and either written form of Chinese gives Chinese; any other
  // engine system-language code passes through.
  static int FinlterNotSupported(int systemLanguage);
  static bool IsMuslim();

  // Subscribing here subscribes to LocalizationManager::OnLanguageLoaded.
  static framework::EventAccessor<Language> OnLangChange();
};

}  // namespace content

template <>
struct framework::EnumMembers<content::Languages::Language> {
  using Languages = content::Languages;
  static constexpr std::array<std::pair<Languages::Language, std::string_view>, 44> list{{
      {Languages::Language::None, "None"},
      {Languages::Language::Arabic, "Arabic"},
      {Languages::Language::Basque, "Basque"},
      {Languages::Language::Belarusian, "Belarusian"},
      {Languages::Language::Bulgarian, "Bulgarian"},
      {Languages::Language::Catalan, "Catalan"},
      {Languages::Language::Chinese, "Chinese"},
      {Languages::Language::Czech, "Czech"},
      {Languages::Language::Danish, "Danish"},
      {Languages::Language::Dutch, "Dutch"},
      {Languages::Language::English, "English"},
      {Languages::Language::Estonian, "Estonian"},
      {Languages::Language::Faroese, "Faroese"},
      {Languages::Language::Finnish, "Finnish"},
      {Languages::Language::French, "French"},
      {Languages::Language::German, "German"},
      {Languages::Language::Greek, "Greek"},
      {Languages::Language::Hebrew, "Hebrew"},
      {Languages::Language::Hungarian, "Hungarian"},
      {Languages::Language::Icelandic, "Icelandic"},
      {Languages::Language::Indonesian, "Indonesian"},
      {Languages::Language::Italian, "Italian"},
      {Languages::Language::Japanese, "Japanese"},
      {Languages::Language::Korean, "Korean"},
      {Languages::Language::Latvian, "Latvian"},
      {Languages::Language::Lithuanian, "Lithuanian"},
      {Languages::Language::Norwegian, "Norwegian"},
      {Languages::Language::Polish, "Polish"},
      {Languages::Language::Portuguese, "Portuguese"},
      {Languages::Language::Romanian, "Romanian"},
      {Languages::Language::Russian, "Russian"},
      {Languages::Language::SerboCroatian, "SerboCroatian"},
      {Languages::Language::Slovak, "Slovak"},
      {Languages::Language::Slovenian, "Slovenian"},
      {Languages::Language::Spanish, "Spanish"},
      {Languages::Language::Swedish, "Swedish"},
      {Languages::Language::Thai, "Thai"},
      {Languages::Language::Turkish, "Turkish"},
      {Languages::Language::Ukrainian, "Ukrainian"},
      {Languages::Language::Vietnamese, "Vietnamese"},
      {Languages::Language::Hindi, "Hindi"},
      {Languages::Language::Filipino, "Filipino"},
      {Languages::Language::Kazakh, "Kazakh"},
      {Languages::Language::Taiwanese, "Taiwanese"},
  }};
};
