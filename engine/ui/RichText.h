#pragma once
// RichText: the markup texts may carry.
//   <b>..</b>  bold          <i>..</i>  italic          <size=N>..</size>  N pixels
//   <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>..</color>
//   <sprite=N>  inline icon N of the text's sprite list (one character wide)
// Named colours: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey,
// gray, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red,
// silver, teal, white, yellow. A tag that is unknown, malformed or never closed is
// shown as plain text; a closing tag closes the innermost open tag of its kind.
// Lengths and positions count visible characters (code points; a sprite is one).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextRun {
  std::string text;                 // UTF-8, tags removed
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  int size = 0;                     // 0: the text's own size
  int sprite = -1;                  // >= 0: an inline icon (text empty)
};

class RichText {
 public:
  // Runs of equal style, in order.
  static std::vector<RichTextRun> Parse(std::string_view text);
  // The visible characters only.
  static std::string StripTags(std::string_view text);
  static int VisibleLength(std::string_view text, bool rich = true);
  // The part showing visible characters [from, to), with the tags in effect there
  // opened before and closed after, so the result is well-formed.
  static std::string Slice(std::string_view text, int from, int to, bool rich = true);
  // "#RRGGBB", "#RRGGBBAA" or a name; false (colour untouched) otherwise.
  static bool TryParseColor(std::string_view value, Color& color);
};

// UTF-8 helpers.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
