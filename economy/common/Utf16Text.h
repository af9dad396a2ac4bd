#pragma once
// Text measured as the platform's strings are: in 16-bit units (a character beyond
// U+FFFF counts two). Strings are UTF-8; a byte that is no valid UTF-8 counts as one
// unit on its own.

#include <cstddef>
#include <string>

namespace economy {

class Utf16Text {
 public:
  static std::size_t Length(const std::string& text);
  // The longest prefix of at most `units` units that ends on a character boundary.
  static std::string Cut(const std::string& text, std::size_t units);
  // The text without Unicode white space at either end.
  static std::string Trim(const std::string& text);
};

}  // namespace economy
