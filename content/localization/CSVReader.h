#pragma once
// CSVReader: the retired CSV layout of the language texts. The first line names the
// columns; every further line whose first cell is not empty is one row, a map from
// column title to value. A comma inside double quotes does not split a cell; leading
// and trailing quotes and every backslash are removed from a cell. Cells that read as a
// whole 32-bit number or a decimal number (with a point, whatever the device's number
// format) are kept as numbers.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace content {

class CSVReader {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Row = std::map<std::string, Value>;

  static std::vector<Row> Read(std::string_view data);
  // A value as text; numbers in their shortest standard form (007 reads 7, 1.50 reads 1.5).
  static std::string ToText(const Value& value);
};

}  // namespace content
