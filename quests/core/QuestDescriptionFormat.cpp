/*
 * Fills description templates in one left-to-right pass: doubled braces become literal ones, a
 * single digit in braces picks a value by position, and any other brace rejects the whole text.
 */
#include "quests/core/QuestDescriptionFormat.h"

namespace quests {

std::optional<std::string> QuestDescriptionFormat::Format(std::string_view text, int value) {
  return FormatValues(text, {value});
}

std::optional<std::string> QuestDescriptionFormat::FormatValues(std::string_view text, std::initializer_list<int> values) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      // The escape is tested before the placeholder, so "{{0}}" comes out as "{0}" and takes no
      // value.
      if (text.substr(i, 2) == "{{") {
        out += '{';
        ++i;
      } else if (i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
                 static_cast<std::size_t>(text[i + 1] - '0') < values.size()) {
        out += std::to_string(values.begin()[text[i + 1] - '0']);
        i += 2;
      } else {
        return std::nullopt;
      }
    } else if (c == '}') {
      if (text.substr(i, 2) != "}}") return std::nullopt;
      out += '}';
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// With one value only index 0 is in range, so "{1}" is invalid here.
bool QuestDescriptionFormat::IsValid(std::string_view text) { return Format(text, 0).has_value(); }

}  // namespace quests
