/*
 * Turns comma-separated text into rows keyed by the titles of the first line, with each cell
 * stored as a whole number, a float or text. Read cuts the data into lines, then cells, cleans
 * each cell and lets ToValue choose its type; ToText turns a value back into text. Lines are cut
 * before quotes are looked at, so a quoted cell cannot contain a line break. The pieces are views
 * into the caller's data until they are copied into a row.
 */
#include "content/localization/CSVReader.h"

#include <charconv>
#include <cmath>

namespace content {
namespace {

// Lines end with "\r\n", "\n\r", "\n" or "\r".
std::vector<std::string_view> SplitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    char c = data[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(data.substr(start, i - start));
    // Two different break characters in a row count as one break, two equal ones as two: "a\r\nb"
    // gives two lines, "a\n\nb" three with an empty one between.
    if (i + 1 < data.size() && (data[i + 1] == '\n' || data[i + 1] == '\r') && data[i + 1] != c) ++i;
    start = i + 1;
  }
  lines.push_back(data.substr(start));
  return lines;
}

// Splits at every comma followed by an even number of double quotes up to the end of
// the line, that is at every comma outside a quoted stretch.
std::vector<std::string_view> SplitCells(std::string_view line) {
  // Counts the quotes from each position to the end. In 1,"a,b",2 the first comma has two quotes
  // after it and splits, the one between a and b has one and does not. The extra element makes `i
  // + 1` valid at the last character.
  std::vector<std::size_t> quotesAfter(line.size() + 1, 0);
  for (std::size_t i = line.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"');
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',' && quotesAfter[i + 1] % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // Even an empty line yields one empty cell, which is how Read recognises and skips it.
  cells.push_back(line.substr(start));
  return cells;
}

std::string_view TrimSpace(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Numbers are read the same way on every device: std::from_chars knows no locale.
CSVReader::Value ToValue(std::string cell) {
  std::string_view text = TrimSpace(cell);
  // std::from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (!text.empty()) {
    std::int32_t whole = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The whole text must be used up: "12" is a whole number, while "12.5" stops at the point and
    // goes on to the float. So does "3000000000", which overflows 32 bits.
    if (error == std::errc() && end == text.data() + text.size()) return whole;
    float number = 0.0f;
    auto [fend, ferror] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "inf" and "nan" parse as floats, but the finite check leaves them as text.
    if (ferror == std::errc() && fend == text.data() + text.size() && std::isfinite(number)) return number;
  }
  // Text keeps its outer spaces; trimming serves the number test alone.
  return cell;
}

}  // namespace

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
  std::vector<Row> rows;
  std::vector<std::string_view> lines = SplitLines(data);
  if (lines.size() <= 1) return rows;
  std::vector<std::string_view> titles = SplitCells(lines[0]);
  for (std::size_t l = 1; l < lines.size(); ++l) {
    std::vector<std::string_view> cells = SplitCells(lines[l]);
    // Tested before quotes are removed, so a first cell of "" written with its quotes keeps the
    // row.
    if (cells.empty() || cells[0].empty()) continue;
    Row row;
    // Cells beyond the last title are dropped, and a short line leaves its missing titles out of
    // the row.
    for (std::size_t i = 0; i < cells.size() && i < titles.size(); ++i) {
      std::string_view cell = cells[i];
      while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
      while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
      std::string value;
      for (char c : cell) {
        // Backslashes are removed, not interpreted: a\nb written with a backslash becomes "anb".
        if (c != '\\') value += c;
      }
      // Quotes are gone by now, so "12" in quotes also becomes a number. Titles are used as
      // written, with any quotes they have.
      row[std::string(titles[i])] = ToValue(std::move(value));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CSVReader::ToText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  // 32 characters hold any 32-bit integer (at most 11) and the shortest float form, so the result
  // needs no error check.
  char buffer[32];
  std::to_chars_result written;
  if (const auto* whole = std::get_if<std::int32_t>(&value)) {
    written = std::to_chars(buffer, buffer + sizeof buffer, *whole);
  } else {
    // Writes the shortest text that reads back as the same float; 2.0 becomes "2", which ToValue
    // would read as a whole number.
    written = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
  }
  return std::string(buffer, written.ptr);
}

}  // namespace content
