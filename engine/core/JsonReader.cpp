/*
 * Measures JSON nesting in one pass over the raw text, without recursion or building values, and
 * reports fields or counts that readers refuse.
 */
#include "engine/core/JsonReader.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {
// One counter per thread, so refusals on another thread do not disturb a before-and-after
// comparison.
thread_local long long refused = 0;
}  // namespace

bool JsonReader::WithinDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // In "a\"[" the backslash shields the quote, so the string stays open and the bracket is not
      // counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // With maxDepth 2, "[[" passes and the third bracket of "[[[" is refused.
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

void JsonReader::RequireAtMost(std::size_t count, std::size_t most, std::string_view field) {
  if (count > most) throw std::length_error(Str("field '", field, "' holds ", count, ", at most ", most));
}

void JsonReader::LogRefusedText(std::string_view what, std::string_view key, const std::string& value,
                                std::string_view why) {
  ++refused;
  constexpr std::size_t kShown = 80;
  std::string shown = value.size() > kShown ? value.substr(0, kShown) + "..." : value;
  Debug::LogError(Str(what, ": field '", key, "' ", shown, " ", why, "; it keeps its default"));
}

long long JsonReader::RefusedFields() { return refused; }

}  // namespace engine
