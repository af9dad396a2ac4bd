/*
 * Checks the mapping from locale strings to engine languages and English names, and how
 * Application picks up the locale. The first test calls the free functions on a table of locales.
 * The second changes the process-wide LANGUAGE variable before building an engine, and puts it
 * back once that engine is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/SystemLanguage.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

TEST(SystemLanguageTest, LocalesMapToTheEngineLanguageNumbers) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    const char* englishName;
  };
  // For Chinese the region or script decides: TW and Hant give Traditional, a bare zh gives
  // Simplified. Kazakh has an English name but no engine language, so the two lookups can
  // disagree.
  const Case cases[] = {
      {"en_US.UTF-8", SystemLanguage::English, "English"},
      {"de_DE@euro", SystemLanguage::German, "German"},
      {"ru", SystemLanguage::Russian, "Russian"},
      {"uk_UA", SystemLanguage::Ukrainian, "Ukrainian"},
      {"ca_ES", SystemLanguage::Catalan, "Catalan"},
      {"pt-BR", SystemLanguage::Portuguese, "Portuguese"},
      {"nb_NO", SystemLanguage::Norwegian, "Norwegian"},
      {"zh_CN", SystemLanguage::ChineseSimplified, "Chinese"},
      {"zh", SystemLanguage::ChineseSimplified, "Chinese"},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "Chinese"},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional, "Chinese"},
      {"hi_IN", SystemLanguage::Hindi, "Hindi"},
      {"kk_KZ", SystemLanguage::Unknown, "Kazakh"},
      {"tlh", SystemLanguage::Unknown, ""},
      {"", SystemLanguage::Unknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language);
    EXPECT_EQ(EnglishLanguageName(c.locale), c.englishName);
  }
  // The numbers themselves are pinned, so inserting or reordering enumerators fails here.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
}

TEST(SystemLanguageTest, TheApplicationReadsTheLocaleFromTheEnvironment) {
  const char* saved = std::getenv("LANGUAGE");
  // Copied because the setenv below may invalidate the pointer from getenv.
  std::string keep = saved ? saved : "";
  setenv("LANGUAGE", "zh_TW.UTF-8:en", 1);
  {
    test::TestEngine engine;
    // The first entry of the colon-separated list wins, and its encoding suffix is dropped.
    EXPECT_EQ(Application::SystemLocale(), "zh_TW");
    EXPECT_EQ(Application::SystemLanguage(), "zh");
    EXPECT_EQ(Application::SystemLanguageCode(), SystemLanguage::ChineseTraditional);
    Application::SetSystemLanguage("hi_IN");
    EXPECT_EQ(Application::SystemLanguage(), "hi");
    EXPECT_EQ(Application::SystemLanguageEnglishName(), "Hindi");
  }
  // The old pointer is only tested for null, which tells an unset variable from an empty one.
  if (saved) {
    setenv("LANGUAGE", keep.c_str(), 1);
  } else {
    unsetenv("LANGUAGE");
  }
}

}  // namespace
}  // namespace engine
