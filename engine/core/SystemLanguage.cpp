/*
 * Maps a locale string to a language number and to an English language name through one constant
 * table. Both public functions cut the locale with Split and look up its language code with Find,
 * so they accept the same spellings and differ in what they read from the entry found. Chinese is
 * the one language whose number also depends on the region or script. Nothing here keeps state
 * between calls.
 */
#include "engine/core/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// The code is compared byte for byte with a lower-cased one, so a capital letter in it would never
// match. The views point at string literals and stay valid for the whole run.
struct Entry {
  std::string_view code;  // ISO 639 code, lower case
  SystemLanguage language;
  std::string_view englishName;
};

// Several codes may name one language (old and new codes, the Norwegian written forms,
// the languages the list counts as Serbo-Croatian).
constexpr std::array<Entry, 52> kLanguages{{
    {"af", SystemLanguage::Afrikaans, "Afrikaans"},
    {"ar", SystemLanguage::Arabic, "Arabic"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"be", SystemLanguage::Belarusian, "Belarusian"},
    {"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"zh", SystemLanguage::ChineseSimplified, "Chinese"},
    {"cs", SystemLanguage::Czech, "Czech"},
    {"da", SystemLanguage::Danish, "Danish"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"en", SystemLanguage::English, "English"},
    {"et", SystemLanguage::Estonian, "Estonian"},
    {"fo", SystemLanguage::Faroese, "Faroese"},
    {"fi", SystemLanguage::Finnish, "Finnish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"el", SystemLanguage::Greek, "Greek"},
    {"he", SystemLanguage::Hebrew, "Hebrew"},
    {"iw", SystemLanguage::Hebrew, "Hebrew"},
    {"hu", SystemLanguage::Hungarian, "Hungarian"},
    {"is", SystemLanguage::Icelandic, "Icelandic"},
    {"id", SystemLanguage::Indonesian, "Indonesian"},
    {"in", SystemLanguage::Indonesian, "Indonesian"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"lv", SystemLanguage::Latvian, "Latvian"},
    {"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    {"no", SystemLanguage::Norwegian, "Norwegian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},
    {"nn", SystemLanguage::Norwegian, "Norwegian"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ro", SystemLanguage::Romanian, "Romanian"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"sh", SystemLanguage::SerboCroatian, "Serbo-Croatian"},
    {"sr", SystemLanguage::SerboCroatian, "Serbian"},
    {"hr", SystemLanguage::SerboCroatian, "Croatian"},
    {"bs", SystemLanguage::SerboCroatian, "Bosnian"},
    {"sk", SystemLanguage::Slovak, "Slovak"},
    {"sl", SystemLanguage::Slovenian, "Slovenian"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},
    {"th", SystemLanguage::Thai, "Thai"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
    {"hi", SystemLanguage::Hindi, "Hindi"},
    // Languages the list has no number for: reported as Unknown, named all the same.
    {"fil", SystemLanguage::Unknown, "Filipino"},
    {"tl", SystemLanguage::Unknown, "Filipino"},
    {"kk", SystemLanguage::Unknown, "Kazakh"},
    {"uz", SystemLanguage::Unknown, "Uzbek"},
}};

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// signed char gives for bytes above 127.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The language code and the rest (region or script) of a locale, both lower case.
std::pair<std::string, std::string> Split(std::string_view locale) {
  // This cut comes first so that an encoding never reaches the rest: "zh_TW.UTF-8" becomes
  // "zh_TW", then "zh" and "tw".
  locale = locale.substr(0, locale.find_first_of(".@"));  // encoding and modifier
  // Only the first separator cuts, so "zh-Hant-TW" gives "zh" and "hant-tw".
  auto cut = locale.find_first_of("_-");
  std::string language = Lower(locale.substr(0, cut));
  // The npos test is needed: npos + 1 wraps to 0, and the rest of "pt" would be "pt" again.
  std::string rest = cut == std::string_view::npos ? std::string() : Lower(locale.substr(cut + 1));
  return {language, rest};
}

// The result points into the constant table, so nobody frees it; null means the code is not
// listed.
const Entry* Find(std::string_view code) {
  auto it = std::find_if(kLanguages.begin(), kLanguages.end(), [&](const Entry& e) { return e.code == code; });
  return it == kLanguages.end() ? nullptr : &*it;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  auto [code, rest] = Split(locale);
  const Entry* entry = Find(code);
  if (!entry) return SystemLanguage::Unknown;
  if (entry->language == SystemLanguage::ChineseSimplified) {
    // The rest must equal a tag or begin with it and a separator, so "hant-tw" matches but a
    // longer word that merely starts with "hant" does not. The script comes before the region:
    // "zh-Hans-HK" leaves "hans-hk", which matches nothing here and stays simplified.
    for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
      if (rest == traditional || rest.starts_with(std::string(traditional) + "-") ||
          rest.starts_with(std::string(traditional) + "_")) {
        return SystemLanguage::ChineseTraditional;
      }
    }
  }
  return entry->language;
}

// The name comes from the entry and not from the number, so it can be finer: "hr" gives "Croatian"
// although its number is SerboCroatian. Region and script are ignored, so "zh_TW" gives plain
// "Chinese".
std::string EnglishLanguageName(std::string_view locale) {
  const Entry* entry = Find(Split(locale).first);
  return entry ? std::string(entry->englishName) : std::string();
}

}  // namespace engine
