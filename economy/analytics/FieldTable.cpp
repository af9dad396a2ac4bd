/*
 * Writes a field value as text according to the type it holds; floats keep the stream's default
 * six significant digits, so 1234567.0 reads "1.23457e+06".
 */
#include "economy/analytics/FieldTable.h"

#include <sstream>

namespace economy {

std::string FieldTable::ToText(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          std::ostringstream out;
          out << v;
          return out.str();
        }
      },
      value);
}

}  // namespace economy
