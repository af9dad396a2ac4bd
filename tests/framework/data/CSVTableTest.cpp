/*
 * Covers CSVTable from text to cells and back. The first tests split single lines and whole files,
 * where quotes may hide commas and line breaks. The others edit tables in memory, whose non-empty
 * texts lie in a pool of slots that is reused when cells are emptied. Checks on the pool size
 * therefore tell whether freed slots are found again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestEngine.h"
#include "framework/data/CSVTable.h"

namespace framework {
namespace {

using Fields = std::vector<std::string>;

// Writes in binary mode so that the line ends reach the file exactly as the case spells them. The
// temporary stream closes at the end of its statement, so the text is on disk before TryParse
// opens it. A failed parse is reported here but still returns, so the caller must check for null.
std::unique_ptr<CSVTable> ParseText(const engine::test::TestEngine& t, const std::string& text) {
  const auto path = t.DataPath() / "table.csv";
  std::ofstream(path, std::ios::binary) << text;
  std::unique_ptr<CSVTable> table;
  EXPECT_TRUE(CSVTable::TryParse(path, table));
  return table;
}

TEST(CSVTableTest, FieldsOfALine) {
  // An empty line has no fields at all, while a quoted empty text is a field of its own.
  const std::vector<std::pair<std::string, Fields>> cases = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,b,", {"a", "b"}},                          // a trailing comma adds no field
      {"a,,c", {"a", "", "c"}},                      // two commas: an empty field between
      {"\"x, \"\"y\"\"\",z", {"x, \"y\"", "z"}},     // quoted comma and doubled quotes
      {"", {}},
      {"\"\",b", {"", "b"}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(CSVTable::Parse(line), fields) << line;
}

TEST(CSVTableTest, FilesReadLineByLineWithQuotedBreaksAndAnyLineEnd) {
  engine::test::TestEngine t;
  struct Case {
    std::string text;
    std::vector<Fields> rows;
  };
  // The table is rectangular: short lines are padded with empty fields to the width of the widest
  // line, whether that comes first or later.
  const std::vector<Case> cases = {
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},       // no carriage return left in a last field
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},             // the last line without a line feed is kept
      {"a,b\r\nc,d\r", {{"a", "b"}, {"c", "d"}}},
      {"\"two\nlines\",x\ny\n", {{"two\nlines", "x"}, {"y", ""}}},
      {"a\nb,c,d\n", {{"a", "", ""}, {"b", "c", "d"}}},   // a wider line widens the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto table = ParseText(t, c.text);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), static_cast<int>(c.rows.size()));
    for (int r = 0; r < table->rows(); ++r) EXPECT_EQ(table->GetRow(r), c.rows[r]);
  }
  std::unique_ptr<CSVTable> none;
  EXPECT_FALSE(CSVTable::TryParse(t.DataPath() / "missing.csv", none));
  EXPECT_EQ(none, nullptr);
}

TEST(CSVTableTest, FreedSlotsAreReusedAndLookupsOutsideAreEmpty) {
  CSVTable table(2, 3);
  table.SetElement(0, 0, "a");
  table.SetElement(0, 1, "b");
  table.SetElement(0, 1, "");   // frees its slot
  table.SetElement(1, 2, "c");  // takes it again
  // Three texts were stored but two slots suffice: a has the first, and c took the one b gave up.
  EXPECT_EQ(table.Pool().size(), 2u);
  EXPECT_EQ(table.GetElement(1, 2), "c");
  EXPECT_EQ(table(0, 1), "");
  EXPECT_EQ(table.GetColumn(2), Fields({"", "c"}));
  EXPECT_EQ(table.GetElement(5, 0), "");
  EXPECT_EQ(table.GetElement(-1, 0), "");
  // Column 3 is one past the end of a table with three columns, and row 2 below is one past its
  // two rows.
  EXPECT_FALSE(table.ChangeElement(0, 3, "x"));
  EXPECT_TRUE(table.ChangeElement(1, 0, "x"));
  std::vector<std::string> out;
  EXPECT_EQ(table.GetRow(2, out), -1);
  EXPECT_FALSE(table.GetColumn(3).has_value());
  // The numbers are slots in the pool, not cells: 0 holds a, 1 holds c, and -1 reads as empty.
  EXPECT_EQ(table.GetData({0, -1, 1}), Fields({"a", "", "c"}));
}

TEST(CSVTableTest, RowsAndColumnsComeAndGo) {
  CSVTable table(2, 2);
  // The table is two columns wide, so the third value is dropped and does not widen it.
  table.FillRow(0, {"a", "", "ignored"});
  table.FillColumn(1, {"b", "d"});
  EXPECT_EQ(table.GetRow(0), Fields({"a", "b"}));
  table.AddColumn();
  table.AddRow();
  EXPECT_EQ(table.rows(), 3);
  EXPECT_EQ(table.columns(), 3);
  EXPECT_EQ(table.GetRow(2), Fields({"", "", ""}));
  table.RemoveRow(0);
  table.RemoveRow(7);  // outside: nothing
  EXPECT_EQ(table.rows(), 2);
  // The rows below the removed one move up: d was in row 1 and is now in row 0, above the added
  // empty row.
  EXPECT_EQ(table.GetColumn(1), Fields({"d", ""}));
  table.SetElement(1, 0, "new");  // into a slot the removed row freed
  // The texts a, b and d filled three slots. Removing row 0 freed those of a and b, so the new
  // text needs no fourth.
  EXPECT_EQ(table.Pool().size(), 3u);
  table.RemoveColumn(1);
  EXPECT_EQ(table.GetRow(0), Fields({"", ""}));
  EXPECT_EQ(table.GetRow(1), Fields({"new", ""}));
}

TEST(CSVTableTest, ReplaceInARangeAndEverywhere) {
  CSVTable table(2, 3);
  table.FillRow(0, {"aa", "ab", "ba"});
  table.FillRow(1, {"a", "b", "a"});
  // columnAmount 0: every column from the start column on.
  EXPECT_EQ(table.Replace("a", "x", 0, 1, 1, 0), 2);
  EXPECT_EQ(table.GetRow(0), Fields({"aa", "xb", "bx"}));
  // Replacing a text by itself, or searching for an empty one, changes nothing and counts 0.
  EXPECT_EQ(table.Replace("a", "a", 0, 0, 0, 0), 0);
  EXPECT_EQ(table.Replace("", "y", 0, 0, 0, 0), 0);
  // The result counts changed cells, not matches: aa holds two matches but adds one, and the two
  // cells in row 1 make three.
  EXPECT_EQ(table.ReplaceAll("a", "zz"), 3);
  EXPECT_EQ(table.GetRow(0), Fields({"zzzz", "xb", "bx"}));
  EXPECT_EQ(table.GetRow(1), Fields({"zz", "b", "zz"}));
  table.Dispose();
  EXPECT_EQ(table.GetElement(0, 0), "");  // safe, though no longer used
}

}  // namespace
}  // namespace framework
