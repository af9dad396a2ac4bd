/*
 * Keeps the cell texts in one pool, m_data, and finds them through two grids of pool indexes, one
 * by row and one by column, where -1 means an empty cell. Every change of shape or cell must reach
 * both grids, or row and column reads disagree. Slots of emptied cells queue in m_emptyIndexes for
 * reuse. Loading goes from ReadAllLines through Parse to Expand, widening the table as longer
 * lines appear.
 */
#include "framework/data/CSVTable.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace framework {
namespace {

// Replaces every occurrence; true when the text changed.
bool ReplaceIn(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so "a" to "aa" turns "aba" into "aabaa" and ends.
  // An empty pattern would match at every position, so callers reject it first.
  bool changed = false;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    changed = true;
  }
  return changed;
}

// [start, end) of a range along an axis of `size` cells.
std::pair<int, int> Range(int start, int amount, int size) {
  // An amount of 0 or less reaches to the end of the axis. With size 10, start 8 and amount 5 give
  // [8, 10). A negative start still counts towards the amount: -2 and 5 give [0, 3).
  const int from = start < 0 ? 0 : start;
  const int end = amount > 0 && start + amount < size ? start + amount : size;
  return {from, end};
}

}  // namespace

CSVTable::CSVTable() {
  m_data.reserve(64);
  m_rowBasedIndicies.reserve(4);
  m_columnBasedIndicies.reserve(4);
}

CSVTable::CSVTable(int rows, int columns) : CSVTable() {
  for (int c = 0; c < columns; ++c) AddColumn();
  for (int r = 0; r < rows; ++r) AddRow();
}

bool CSVTable::TryParse(const std::filesystem::path& path, std::unique_ptr<CSVTable>& table) {
  // Cleared first, so a failed call leaves null and not an earlier table.
  table.reset();
  std::error_code ec;
  // The error_code form does not throw; a missing file is a quiet false, while a failed read is
  // logged below.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  try {
    const std::vector<std::string> lines = ReadAllLines(path);
    auto parsed = std::make_unique<CSVTable>();
    for (const std::string& line : lines) {
      // Widening comes before filling because FillRow cuts at the column count. After "a,b" the
      // line "c,d,e" adds a third column, and the first row gets an empty cell there. A blank line
      // still takes a row.
      const std::vector<std::string> fields = Parse(line);
      while (static_cast<int>(fields.size()) > parsed->m_columns) parsed->AddColumn();
      parsed->Expand(parsed->m_rows, fields);
    }
    table = std::move(parsed);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError("CSVTable: cannot read " + path.string() + ": " + e.what());
    return false;
  }
}

std::vector<std::string> CSVTable::ReadAllLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("the file cannot be opened");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("the file cannot be read");
  std::vector<std::string> lines;
  std::string line;
  bool quoted = false;
  auto finish = [&] {
    // The file is read in binary, so the '\r' of a Windows line end is still there to remove.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  };
  for (char c : text) {
    // A doubled quote flips the state twice and leaves it as it was, so line breaks inside a
    // quoted field stay in the record.
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) {
      finish();
    } else {
      line += c;
    }
  }
  // Takes a last line that has no line break; a file ending in one gains no extra row.
  if (!line.empty()) finish();
  return lines;
}

// Splits one record by tracking whether the position is inside quotes. The line a,"b,""c""",d
// gives three fields: a, then b,"c" and then d.
std::vector<std::string> CSVTable::Parse(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        // A doubled quote inside quotes stands for one quote character; the second is skipped.
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
    } else if (c == '"') {
      quoted = true;
    } else {
      field += c;
    }
  }
  // An empty last field is not added, so "a,b," gives two fields, while "a,,b" gives three.
  if (!field.empty()) fields.push_back(std::move(field));
  return fields;
}

bool CSVTable::Inside(int row, int column) const {
  // The grids' own sizes are tested too, because Dispose empties them but leaves the counts.
  return row >= 0 && column >= 0 && row < m_rows && column < m_columns &&
         row < static_cast<int>(m_rowBasedIndicies.size()) &&
         column < static_cast<int>(m_rowBasedIndicies[row].size());
}

std::string CSVTable::GetElement(int row, int column) const {
  if (!Inside(row, column)) return {};
  const int index = m_rowBasedIndicies[row][column];
  return index < 0 ? std::string() : m_data[index];
}

bool CSVTable::ChangeElement(int row, int column, const std::string& text) {
  if (!Inside(row, column)) return false;
  SetElement(row, column, text);
  return true;
}

void CSVTable::SetElement(int row, int column, const std::string& text) {
  if (!Inside(row, column)) return;
  // A reference into the row grid: assigning it updates that grid at once, and the last line
  // copies the result to the column grid.
  int& index = m_rowBasedIndicies[row][column];
  if (index < 0) {
    if (text.empty()) return;
    if (!m_emptyIndexes.empty()) {
      // Freed slots are used before the pool grows: with three slots and slot 1 free, the new text
      // goes to slot 1.
      index = m_emptyIndexes.front();
      m_emptyIndexes.pop_front();
      m_data[index] = text;
    } else {
      index = static_cast<int>(m_data.size());
      m_data.push_back(text);
    }
  } else if (!text.empty()) {
    m_data[index] = text;
  } else {
    // Cleared as well as queued, so ReplaceAll finds nothing in a free slot.
    m_data[index].clear();
    m_emptyIndexes.push_back(index);
    index = -1;
  }
  m_columnBasedIndicies[column][row] = index;
}

// Appends to out without clearing it and returns the row's cell count, or -1 for a row outside the
// table.
int CSVTable::GetRow(int row, std::vector<std::string>& out) const {
  if (row < 0 || row >= m_rows || row >= static_cast<int>(m_rowBasedIndicies.size())) return -1;
  GetData(m_rowBasedIndicies[row], out);
  return static_cast<int>(m_rowBasedIndicies[row].size());
}

std::optional<std::vector<std::string>> CSVTable::GetRow(int row) const {
  std::vector<std::string> out;
  if (GetRow(row, out) < 0) return std::nullopt;
  return out;
}

int CSVTable::GetColumn(int column, std::vector<std::string>& out) const {
  if (column < 0 || column >= m_columns || column >= static_cast<int>(m_columnBasedIndicies.size())) return -1;
  GetData(m_columnBasedIndicies[column], out);
  return static_cast<int>(m_columnBasedIndicies[column].size());
}

std::optional<std::vector<std::string>> CSVTable::GetColumn(int column) const {
  std::vector<std::string> out;
  if (GetColumn(column, out) < 0) return std::nullopt;
  return out;
}

void CSVTable::GetData(const std::vector<int>& indexes, std::vector<std::string>& out) const {
  for (int index : indexes) {
    out.push_back(index >= 0 && index < static_cast<int>(m_data.size()) ? m_data[index] : std::string());
  }
}

std::vector<std::string> CSVTable::GetData(const std::vector<int>& indexes) const {
  std::vector<std::string> out;
  GetData(indexes, out);
  return out;
}

void CSVTable::FillRow(int row, const std::vector<std::string>& texts) {
  // Texts beyond the table's width are ignored, and empty ones leave the present cell as it is.
  const int count = std::min(static_cast<int>(texts.size()), m_columns);
  for (int c = 0; c < count; ++c) {
    if (!texts[c].empty()) SetElement(row, c, texts[c]);
  }
}

void CSVTable::FillColumn(int column, const std::vector<std::string>& texts) {
  const int count = std::min(static_cast<int>(texts.size()), m_rows);
  for (int r = 0; r < count; ++r) {
    if (!texts[r].empty()) SetElement(r, column, texts[r]);
  }
}

void CSVTable::AddRow() {
  // The new row spans all columns and each column gains one cell, so both grids keep the same
  // shape.
  m_rowBasedIndicies.emplace_back(m_columns, -1);
  for (auto& column : m_columnBasedIndicies) column.push_back(-1);
  ++m_rows;
}

void CSVTable::AddColumn() {
  m_columnBasedIndicies.emplace_back(m_rows, -1);
  for (auto& row : m_rowBasedIndicies) row.push_back(-1);
  ++m_columns;
}

void CSVTable::RemoveRow(int row) {
  if (row < 0 || row >= m_rows || row >= static_cast<int>(m_rowBasedIndicies.size())) return;
  // Slots are freed before the erase, which drops this row's indexes. Later rows move up by one,
  // but their indexes stay valid because the pool does not shift.
  for (int index : m_rowBasedIndicies[row]) {
    if (index < 0) continue;
    m_data[index].clear();
    m_emptyIndexes.push_back(index);
  }
  m_rowBasedIndicies.erase(m_rowBasedIndicies.begin() + row);
  for (auto& column : m_columnBasedIndicies) column.erase(column.begin() + row);
  --m_rows;
}

void CSVTable::RemoveColumn(int column) {
  if (column < 0 || column >= m_columns || column >= static_cast<int>(m_columnBasedIndicies.size())) return;
  for (int index : m_columnBasedIndicies[column]) {
    if (index < 0) continue;
    m_data[index].clear();
    m_emptyIndexes.push_back(index);
  }
  m_columnBasedIndicies.erase(m_columnBasedIndicies.begin() + column);
  for (auto& row : m_rowBasedIndicies) row.erase(row.begin() + column);
  --m_columns;
}

int CSVTable::Replace(const std::string& from, const std::string& to, int startRow, int startColumn, int rowAmount,
                      int columnAmount) {
  if (from == to || from.empty()) return 0;
  const auto [c0, c1] = Range(startColumn, columnAmount, m_columns);
  const auto [r0, r1] = Range(startRow, rowAmount, m_rows);
  int changed = 0;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      if (!Inside(r, c)) continue;
      const int index = m_rowBasedIndicies[r][c];
      // Edits the pool in place, so neither grid changes. The result counts cells, not
      // occurrences.
      if (index >= 0 && !m_data[index].empty() && ReplaceIn(m_data[index], from, to)) ++changed;
    }
  }
  return changed;
}

int CSVTable::ReplaceAll(const std::string& from, const std::string& to) {
  if (from == to || from.empty() || m_data.empty()) return 0;
  int changed = 0;
  // Each filled cell has its own slot, so walking the pool reaches each text once without the
  // grids.
  for (std::string& text : m_data) changed += ReplaceIn(text, from, to) ? 1 : 0;
  return changed;
}

void CSVTable::Expand(int row, const std::vector<std::string>& texts) {
  // Only rows past the end are handled; an existing row is left untouched. Row 5 of a three-row
  // table adds rows 3 to 5 and fills the last.
  if (row < m_rows) return;
  while (m_rows <= row) AddRow();
  FillRow(row, texts);
}

void CSVTable::Dispose() {
  for (auto& row : m_rowBasedIndicies) row.clear();
  for (auto& column : m_columnBasedIndicies) column.clear();
  m_rowBasedIndicies.clear();
  m_columnBasedIndicies.clear();
  m_emptyIndexes.clear();
  m_data.clear();
  // Clearing keeps the capacity, so the vectors are asked to give it back.
  m_rowBasedIndicies.shrink_to_fit();
  m_columnBasedIndicies.shrink_to_fit();
  m_data.shrink_to_fit();
}

}  // namespace framework
