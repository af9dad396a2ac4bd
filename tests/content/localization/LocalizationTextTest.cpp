// The layouts of the text files, what each refuses, and the retired CSV table.

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>

#include "content/localization/CSVReader.h"
#include "content/localization/LocalizationText.h"
#include "engine/testing/TestEngine.h"

namespace content {
namespace {

// The return value and the table are kept apart, so a refused text can be checked for both: false
// from TryParse and a table that is still null.
struct Parsed {
  bool ok = false;
  std::shared_ptr<LocalizationText> table;
};

// TryParse fills p.table through a reference and p.ok takes its verdict; nothing is asserted here,
// so callers must check ok before they follow the pointer. The language matters to the retired CSV
// layout, where it names the column to read.
Parsed Parse(const std::string& text, TextFormat format, const std::string& lang = "English") {
  Parsed p;
  p.ok = LocalizationText::TryParse(text, format, p.table, lang);
  return p;
}

TEST(LocalizationTextTest, JsonAndXmlLayoutsReadTheSameTable) {
  engine::test::TestEngine engine;
  // Both layouts carry the same four entries in the same order, with a repeated key, a missing key
  // and an extra note, so that one set of expectations serves both. The XML adds an element of
  // another name, which must not become a fifth entry.
  const std::string json =
      R"({"data":[{"key":"play_btn","text":"Play","note":"ignored"},{"key":"quote","text":"a \"b\" & <c>"},)"
      R"({"text":"no key"},{"key":"play_btn","text":"second"}],"version":3})";
  const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<LocalizationText>
  <data>
    <String key="play_btn" text="Play" note="ignored"/>
    <String key="quote" text="a &quot;b&quot; &amp; &lt;c&gt;"/>
    <Other key="skipped" text="not a String"/>
    <String text="no key"/>
    <String key="play_btn" text="second"/>
  </data>
</LocalizationText>)";
  // The single-root and several-root formats are given the same text, so each pair of formats must
  // agree on a document with one root.
  for (auto [text, format] : {std::pair{json, TextFormat::JsonSingleRoot}, std::pair{json, TextFormat::JsonSeveralRoot},
                              std::pair{xml, TextFormat::XmlSingleRoot}, std::pair{xml, TextFormat::XmlSeveralRoot}}) {
    SCOPED_TRACE(static_cast<int>(format));
    Parsed p = Parse(text, format);
    ASSERT_TRUE(p.ok);
    // Parsing neither merges nor drops entries: the second play_btn and the entry without a key
    // are both counted. The duplicate is settled later, when Get returns the first match.
    ASSERT_EQ(p.table->data.size(), 4u);
    EXPECT_EQ(p.table->Get("play_btn", ""), "Play") << "the first entry of a key wins";
    EXPECT_EQ(p.table->Get("quote", ""), R"(a "b" & <c>)");
    // An entry without a key keeps its place with an empty key, so index 2 is the "no key" entry
    // in both layouts.
    EXPECT_EQ(p.table->data[2].key, "");
    EXPECT_EQ(p.table->data[2].text, "no key");
    EXPECT_EQ(p.table->loaded_lang, Languages::Language::None) << "the language is never read from a file";
  }
}

TEST(LocalizationTextTest, TextsWithoutATableAreRefused) {
  engine::test::TestEngine engine;
  struct Case {
    const char* name;
    std::string text;
    TextFormat format;
  };
  // The deep case opens 100000 arrays after a valid beginning, too many for a parser that goes one
  // call deeper per bracket. The first document type case has the right root and well-formed XML,
  // so its refusal comes from the declaration itself. The last two cases hold valid JSON, which
  // leaves the format value as the reason to refuse.
  const Case cases[] = {
      {"empty JSON", "", TextFormat::JsonSingleRoot},
      {"JSON nested too deep", R"({"data":[{"key":"a","text":)" + std::string(100000, '['), TextFormat::JsonSingleRoot},
      {"blank JSON", "  \n", TextFormat::JsonSingleRoot},
      {"empty JSON object", "{}", TextFormat::JsonSingleRoot},
      {"JSON null", "null", TextFormat::JsonSingleRoot},
      {"data is no array", R"({"data":{"key":"a"}})", TextFormat::JsonSingleRoot},
      {"malformed JSON", R"({"data":[{"key":"a","text":"b"})", TextFormat::JsonSingleRoot},
      {"an HTML error page", "<html><body>502</body></html>", TextFormat::JsonSingleRoot},
      {"malformed XML", "<LocalizationText><data><String key='a'", TextFormat::XmlSingleRoot},
      {"XML of another root", "<Texts><data/></Texts>", TextFormat::XmlSingleRoot},
      {"XML without data", "<LocalizationText/>", TextFormat::XmlSingleRoot},
      {"XML with a document type",
       R"(<?xml version="1.0"?><!DOCTYPE LocalizationText [<!ENTITY boom "boom">]>)"
       R"(<LocalizationText><data><String key="a" text="&boom;"/></data></LocalizationText>)",
       TextFormat::XmlSingleRoot},
      {"XML with an outside entity",
       R"(<!DOCTYPE x [<!ENTITY file SYSTEM "file:///etc/passwd">]><LocalizationText><data>)"
       R"(<String key="a" text="&file;"/></data></LocalizationText>)",
       TextFormat::XmlSingleRoot},
      {"format none", R"({"data":[]})", TextFormat::none},
      {"format beyond the known", R"({"data":[]})", static_cast<TextFormat>(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p = Parse(c.text, c.format);
    EXPECT_FALSE(p.ok);
    // A refusal must leave the output pointer null as well, because callers such as Read in the
    // text files' test judge success by the pointer alone.
    EXPECT_EQ(p.table, nullptr);
  }
  // This is the counterpart of the "{}" case above: a missing data member is refused, a present
  // but empty array is accepted.
  EXPECT_TRUE(Parse(R"({"data":[]})", TextFormat::JsonSingleRoot).ok) << "an explicit empty table is a table";
}

TEST(LocalizationTextTest, MissingKeysGiveTheDefaultOrHashesWithAnError) {
  engine::test::TestEngine engine;
  LocalizationText table;
  table.data = {{"a", "A"}};
  EXPECT_EQ(table.Get("a", "x"), "A");
  EXPECT_EQ(table.Get("b", "x"), "x");
  // This count has to come before the next lookup: a missing key with a non-empty default is
  // silent, while the same key with an empty default logs an error.
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
  EXPECT_EQ(table.Get("b", ""), "####");
  // The two spaces before "does" belong to the expected message.
  EXPECT_TRUE(engine.HasLog("Text with key 'b'  does not exist .", engine::LogType::Error));
}

// A device whose number format writes a comma before the decimals.
struct CommaDecimals : std::numpunct<char> {
  // With these three overrides 1234.5 is written as 1.234,5, so number parsing that follows the
  // global locale would misread the cells below.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(CSVReaderTest, CellsQuotesNumbersAndSkippedLines) {
  // The locale takes ownership of the facet, so it needs no delete. The new global locale covers
  // the Read call alone and is put back before the first assertion, because a failing ASSERT
  // returns early and would leave the commas to later tests.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // The lines end in \r\n, \n, \n\r and \r on purpose, and none of these may add an empty row.
  // Seven data lines follow the header; the one starting with a comma is dropped, which gives six
  // rows: greeting is row 1, version row 2, half row 3, path row 4 and short row 5.
  const std::string csv =
      "Keys,English,Russian\r\n"
      "play_btn,Play,Играть\n"
      "\"greeting\",\"Hello, driver\",\"Привет, водитель\"\n\r"
      ",orphan,line\n"
      "version,007,1.50\r"
      "half,0.5,-2\n"
      "path,C:\\\\road,x\n"
      "short,Only\n";
  auto rows = CSVReader::Read(csv);
  std::locale::global(previous);
  ASSERT_EQ(rows.size(), 6u) << "the line whose first cell is empty is skipped";
  EXPECT_EQ(CSVReader::ToText(rows[1].at("English")), "Hello, driver") << "a quoted comma stays in its cell";
  EXPECT_EQ(CSVReader::ToText(rows[1].at("Russian")), "Привет, водитель");
  // Number-like cells are stored as numbers and written back from them, so 007 comes back as 7 and
  // 1.50 as 1.5.
  EXPECT_EQ(CSVReader::ToText(rows[2].at("English")), "7");
  EXPECT_EQ(CSVReader::ToText(rows[2].at("Russian")), "1.5");
  EXPECT_EQ(std::get<float>(rows[3].at("English")), 0.5f) << "numbers read alike on every device locale";
  // std::get throws when the cell holds another type, so these two lines also check the choice of
  // type: whole numbers become int32, numbers with decimals become float.
  EXPECT_EQ(std::get<std::int32_t>(rows[3].at("Russian")), -2);
  EXPECT_EQ(CSVReader::ToText(rows[4].at("English")), "C:road") << "backslashes are removed";
  // The line "short,Only" has one cell fewer than the header, and the row then lacks that column
  // altogether instead of holding an empty cell. Looking it up with at() would throw.
  EXPECT_FALSE(rows[5].contains("Russian"));
  EXPECT_TRUE(CSVReader::Read("Keys,English").empty());
}

TEST(CSVReaderTest, TheRetiredLayoutBuildsATableForItsLanguageColumn) {
  engine::test::TestEngine engine;
  const std::string csv = "Keys,English,Russian\nplay_btn, Play ,Играть\nlevel,2,3\n";
  // The language name is matched against the header cells, so "Russian" selects the third column
  // and each row gives one key and one text.
  Parsed russian = Parse(csv, TextFormat::Obsolete, "Russian");
  ASSERT_TRUE(russian.ok);
  EXPECT_EQ(russian.table->Get("play_btn", ""), "Играть");
  EXPECT_EQ(Parse(csv, TextFormat::Obsolete, "English").table->Get("play_btn", ""), "Play") << "cells are trimmed";
  // The text itself is well formed here; the missing column alone makes the parse fail.
  EXPECT_FALSE(Parse(csv, TextFormat::Obsolete, "German").ok) << "no column for the language";
}

}  // namespace
}  // namespace content
