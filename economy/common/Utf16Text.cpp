/*
 * Walks UTF-8 text one character at a time through Decode, which reports each character's size in
 * bytes so that the callers can step on, while Units gives its size in 16-bit units.
 */
#include "economy/common/Utf16Text.h"

namespace economy {
namespace {

// Decodes the character at `at`; `length` receives its size in bytes.
char32_t Decode(const std::string& s, std::size_t at, std::size_t& length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(at);
  // The lead byte's high bits give the length; a stray continuation byte or an invalid lead falls
  // through to 1, so each step moves forward.
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (at + length > s.size()) length = 1;
  if (length == 1) return lead;
  // The mask keeps the lead's payload bits: for C3 A9 the length is 2, C3 & 1F is 3, and (3 << 6)
  // | 29 gives E9.
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      length = 1;
      return lead;
    }
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  return cp;
}

std::size_t Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::size_t Utf16Text::Length(const std::string& text) {
  std::size_t units = 0, length = 0;
  for (std::size_t i = 0; i < text.size(); i += length) units += Units(Decode(text, i, length));
  return units;
}

std::string Utf16Text::Cut(const std::string& text, std::size_t units) {
  std::size_t used = 0, length = 0, i = 0;
  for (; i < text.size(); i += length) {
    std::size_t next = Units(Decode(text, i, length));
    // A two-unit character is never split: "a" followed by one, cut to 2 units, leaves "a".
    if (used + next > units) break;
    used += next;
  }
  return text.substr(0, i);
}

std::string Utf16Text::Trim(const std::string& text) {
  std::size_t begin = 0, end = 0, length = 0;
  bool leading = true;
  for (std::size_t i = 0; i < text.size(); i += length) {
    bool blank = IsWhiteSpace(Decode(text, i, length));
    if (leading && blank) begin = i + length;
    if (!blank) {
      leading = false;
      end = i + length;
    }
  }
  // Text that is all white space leaves end at 0, which gives the empty string.
  return end > begin ? text.substr(begin, end - begin) : std::string();
}

}  // namespace economy
