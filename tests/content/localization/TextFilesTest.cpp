// The shipped text files: every offered language has both forms, and both hold every
// key of the English texts, each with a text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>

#include "content/localization/LocalizationText.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestEngine.h"
#include "framework/settings/WYNSettings.h"

namespace content {
namespace {

// A set drops repeated keys, so comparing its size with the number of entries reveals a duplicate.
std::set<std::string> Keys(const LocalizationText& table) {
  std::set<std::string> keys;
  for (const auto& entry : table.data) keys.insert(entry.key);
  return keys;
}

// Returns null both when the file is not found and when its text is refused, so one null check
// covers both. The file name uses the language name in lower case, as in LanguageText/Textenglish,
// while TryParse gets the name unchanged.
std::shared_ptr<LocalizationText> Read(Languages::Language lang, TextFormat format, const char* extension) {
  std::string name = Languages::NameOf(lang);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto text = engine::Resources::LoadText("LanguageText/Text" + name, extension);
  std::shared_ptr<LocalizationText> table;
  if (text) LocalizationText::TryParse(*text, format, table, Languages::NameOf(lang));
  return table;
}

TEST(TextFilesTest, EveryOfferedLanguageHoldsEveryKeyInBothForms) {
  engine::test::TestEngine engine;
  const auto& offered = framework::WYNSettings::Settings().available_languages;
  ASSERT_GE(offered.size(), 5u);
  ASSERT_NE(std::find(offered.begin(), offered.end(), Languages::Language::English), offered.end());
  ASSERT_NE(std::find(offered.begin(), offered.end(), Languages::Language::Russian), offered.end());
  auto english = Read(Languages::Language::English, TextFormat::JsonSingleRoot, ".json");
  ASSERT_NE(english, nullptr);
  const std::set<std::string> keys = Keys(*english);
  // English is the reference for the other languages, so its own keys must be unique first.
  EXPECT_EQ(keys.size(), english->data.size()) << "no key twice";
  for (Languages::Language lang : offered) {
    for (auto [format, extension] :
         {std::pair{TextFormat::JsonSingleRoot, ".json"}, std::pair{TextFormat::XmlSingleRoot, ".xml"}}) {
      SCOPED_TRACE(Languages::NameOf(lang) + extension);
      auto table = Read(lang, format, extension);
      ASSERT_NE(table, nullptr);
      // Comparing whole sets catches extra keys as well as missing ones.
      EXPECT_EQ(Keys(*table), keys);
      for (const auto& entry : table->data) EXPECT_FALSE(entry.text.empty()) << entry.key;
    }
    auto json = Read(lang, TextFormat::JsonSingleRoot, ".json");
    auto xml = Read(lang, TextFormat::XmlSingleRoot, ".xml");
    // Walking the JSON entries is enough, since the loop above has already shown that both forms
    // hold the same keys and that both files parse. A key missing from the XML would give "####"
    // and log an error, because the default is empty.
    for (const auto& entry : json->data) EXPECT_EQ(xml->Get(entry.key, ""), entry.text) << entry.key;
  }
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace content
