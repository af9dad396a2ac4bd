#pragma once
// CSVTable: an editable in-memory table of texts, read from comma-separated files.
// Cells are addressed by row and column; their texts live in one pool and every cell
// holds its text's index in the pool, or -1 while it is empty, so whole rows and
// columns can be read, filled, added and removed and texts replaced in bulk. Freed
// pool slots are reused oldest first. A developer utility; nothing in the game reads
// tables at run time.
//
// Reading: a double quote toggles quoting; a line feed outside quotes ends a line,
// with a carriage return before it dropped (so Windows line ends read like Unix
// ones), and a last line without a closing line feed is kept. In a line, commas
// outside quotes separate fields, a doubled quote inside quotes stands for one, and
// an empty last field (a trailing comma) is not a field.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class CSVTable {
 public:
  CSVTable();
  CSVTable(int rows, int columns);

  int rows() const { return m_rows; }
  int columns() const { return m_columns; }

  // The table of a file; false (and no table) when the file is missing or unreadable
  // (logged as an error).
  static bool TryParse(const std::filesystem::path& path, std::unique_ptr<CSVTable>& table);
  static std::vector<std::string> ReadAllLines(const std::filesystem::path& path);
  static std::vector<std::string> Parse(std::string_view line);

  // The cell's text; the empty text outside the table or for an empty cell.
  std::string GetElement(int row, int column) const;
  std::string operator()(int row, int column) const { return GetElement(row, column); }
  // False outside the table; otherwise SetElement and true.
  bool ChangeElement(int row, int column, const std::string& text);
  // Sets a cell inside the table (outside: nothing); the empty text empties it.
  void SetElement(int row, int column, const std::string& text);

  // Appends the row's texts in column order and answers their number; -1 outside.
  int GetRow(int row, std::vector<std::string>& out) const;
  std::optional<std::vector<std::string>> GetRow(int row) const;
  int GetColumn(int column, std::vector<std::string>& out) const;
  std::optional<std::vector<std::string>> GetColumn(int column) const;
  // The texts of pool indexes (-1: the empty text).
  void GetData(const std::vector<int>& indexes, std::vector<std::string>& out) const;
  std::vector<std::string> GetData(const std::vector<int>& indexes) const;

  // Sets the first cells from the texts; empty texts leave their cells as they are.
  void FillRow(int row, const std::vector<std::string>& texts);
  void FillColumn(int column, const std::vector<std::string>& texts);
  void AddRow();
  void AddColumn();
  // Outside the table: nothing.
  void RemoveRow(int row);
  void RemoveColumn(int column);
  // Replaces `from` in the non-empty cells of a range (an amount of 0 or less, or one
  // reaching past the table, runs to its end); answers the number of cells changed.
  int Replace(const std::string& from, const std::string& to, int startRow, int startColumn, int rowAmount,
              int columnAmount);
  // Replaces `from` in every pool text; answers the number of texts changed.
  int ReplaceAll(const std::string& from, const std::string& to);
  // Adds row `row` from the texts when the table has no such row yet.
  void Expand(int row, const std::vector<std::string>& texts);
  // Empties every list; the table is not used afterwards.
  void Dispose();

  // The pool, for inspection.
  const std::vector<std::string>& Pool() const { return m_data; }

 private:
  bool Inside(int row, int column) const;

  int m_rows = 0;
  int m_columns = 0;
  std::vector<std::string> m_data;
  std::deque<int> m_emptyIndexes;
  std::vector<std::vector<int>> m_rowBasedIndicies;
  std::vector<std::vector<int>> m_columnBasedIndicies;
};

}  // namespace framework
