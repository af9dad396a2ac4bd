#pragma once
// SystemLanguage: the device language as the engine reports it, one number per
// language. 0 to 39 follow one fixed list; Chinese is reported by its written form
// (40 simplified, 41 traditional); 42 is Hindi and 43 any language the list lacks.
// The numbers are what the game's language rules convert, so they are fixed.

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0,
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
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Hindi = 42,
  Unknown = 43,
};

// The language of a POSIX or BCP 47 locale ("de_DE.UTF-8", "zh_TW", "zh-Hant", "pt").
// Chinese is told apart by region or script: Taiwan, Hong Kong, Macau and Hant read as
// traditional, everything else as simplified. An empty or unlisted language is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The name of a locale's language written in US English ("hi_IN" -> "Hindi",
// "kk" -> "Kazakh"); empty when the language is not one the game knows by name.
std::string EnglishLanguageName(std::string_view locale);

}  // namespace engine
