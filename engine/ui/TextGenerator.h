#pragma once
// TextGenerator: lays a text out in a rectangle: wraps lines at spaces (or inside
// a word that does not fit a line alone), truncates lines below the rectangle,
// aligns lines and the block, and with best fit picks the largest size in the
// allowed range at which the whole text fits. Pure measuring: it needs no window.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

struct TextSettings {
  Font* font = nullptr;
  int fontSize = 14;
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  Vector2 extents;          // the rectangle's size
  Color color = Color::White();
};

// One laid-out character, its pen position on the baseline measured from the
// rectangle's lower-left corner.
struct TextGlyph {
  char32_t code = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  Color color;
  int sprite = -1;          // an inline icon instead of a character
  Vector2 pen;
  float advance = 0.0f;
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;   // visible ones only (no spaces beyond line ends, no truncated lines)
  int fontSize = 0;                // the size used (best fit may change it)
  int lineCount = 0;
  Vector2 size;                    // width of the widest line, height of the lines
  bool fits = true;                // nothing was truncated or sticks out
};

class TextGenerator {
 public:
  static TextLayout Generate(std::string_view text, const TextSettings& settings);
  // Width of the widest line without wrapping, at the settings' size.
  static float PreferredWidth(std::string_view text, const TextSettings& settings);
  // Height of all lines wrapped at the settings' width, at the settings' size.
  static float PreferredHeight(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
