/*
 * Lays text out in stages: Units flattens the string, with or without markup, into styled units;
 * Measurer::Run gives each unit an x and an advance and breaks the units into lines; Generate then
 * aligns the lines and emits glyphs. Lines refer to units by index, so the unit list must stay
 * unchanged between measuring and emitting. Best fit and the preferred sizes reuse the same Run
 * with another size or wrap width, which keeps their results in step with the final layout.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/ui/RichText.h"

namespace engine {

namespace {

struct Unit {
  char32_t code = 0;
  FontStyle style = FontStyle::Normal;
  std::optional<Color> color;
  int size = 0;     // 0: the layout's size
  int sprite = -1;
};

// Markup can only add to the base style, never take from it: a Bold base with an italic run gives
// BoldAndItalic, and a Bold base with a plain run stays Bold.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
  bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
}

std::vector<Unit> Units(std::string_view text, const TextSettings& s) {
  std::vector<Unit> out;
  if (!s.richText) {
    for (char32_t c : DecodeUtf8(text)) out.push_back(Unit{c, s.style, std::nullopt, 0, -1});
    return out;
  }
  for (const RichTextRun& run : RichText::Parse(text)) {
    FontStyle style = Combine(s.style, run.bold, run.italic);
    if (run.sprite >= 0) {
      // An icon is a single unit. Its placeholder code is neither a space nor a newline, so the
      // wrapping below treats it like a letter and never breaks on it as a separator.
      out.push_back(Unit{U'\uFFFC', style, run.color, run.size, run.sprite});
      continue;
    }
    for (char32_t c : DecodeUtf8(run.text)) out.push_back(Unit{c, style, run.color, run.size, -1});
  }
  return out;
}

struct Line {
  std::size_t begin = 0, end = 0;   // units [begin, end)
  float width = 0.0f;
  float height = 0.0f;
  float ascent = 0.0f;
};

struct Measured {
  std::vector<float> x, advance;
  std::vector<Line> lines;
  float width = 0.0f;
  float height = 0.0f;   // every line, spacing included
};

// Holds references to the units and settings, so both must outlive it.
class Measurer {
 public:
  Measurer(const std::vector<Unit>& units, const TextSettings& s) : units_(units), s_(s) {
    font_ = s.font ? s.font : Font::Default().get();
  }

  // A size set by markup wins over the layout's size, so best fit does not scale such units.
  int SizeOf(const Unit& u, int size) const { return u.size > 0 ? u.size : size; }

  Measured Run(int size, float wrapWidth) const {
    Measured m;
    const std::size_t n = units_.size();
    m.x.assign(n, 0.0f);
    m.advance.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      const Unit& u = units_[i];
      const int us = SizeOf(u, size);
      m.advance[i] = u.sprite >= 0 ? static_cast<float>(us) : u.code == U'\n' ? 0.0f : font_->Advance(u.code, us, u.style);
      // Kerning is added to the left unit's advance, which moves the right one. It applies only
      // between two characters of equal size and style, as a font's pair values hold within one
      // face.
      if (i > 0 && u.sprite < 0 && units_[i - 1].sprite < 0 && SizeOf(units_[i - 1], size) == us &&
          units_[i - 1].style == u.style) {
        m.advance[i - 1] += font_->Kerning(units_[i - 1].code, u.code, us, u.style);
      }
    }
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
    float x = 0.0f;
    auto close = [&](std::size_t end) { m.lines.push_back(Finish(m, lineStart, end, size)); };
    for (std::size_t i = 0; i < n; ++i) {
      const char32_t c = units_[i].code;
      // The newline belongs to neither line. After a trailing newline the final close still adds
      // an empty line, so "a\n" measures as two lines.
      if (c == U'\n') {
        close(i);
        lineStart = i + 1;
        x = 0.0f;
        lastSpace = std::numeric_limits<std::size_t>::max();
        continue;
      }
      // A space never starts a wrap; it may hang past the edge, since Finish leaves it out of the
      // width. The test i > lineStart keeps at least one unit on each wrapped line, so a unit
      // wider than the rectangle cannot produce empty lines.
      if (x + m.advance[i] > wrapWidth + 0.01f && i > lineStart && c != U' ') {
        if (lastSpace != std::numeric_limits<std::size_t>::max() && lastSpace >= lineStart) {
          // Breaks at the last space, which is dropped from both lines. With advances of 10 and a
          // wrap width of 45, "aa bbb" overflows at the second b: the first line is units [0, 2)
          // with width 20, and the next starts at unit 3.
          close(lastSpace);
          lineStart = lastSpace + 1;
        } else {
          close(i);
          lineStart = i;
        }
        lastSpace = std::numeric_limits<std::size_t>::max();
        x = 0.0f;
        // Units after the break were placed on the old line, so they are moved to the start of the
        // new one; in the example the first b goes from x 30 to 0.
        for (std::size_t k = lineStart; k < i; ++k) {
          m.x[k] = x;
          x += m.advance[k];
        }
      }
      m.x[i] = x;
      x += m.advance[i];
      if (c == U' ') lastSpace = i;
    }
    // Closes the last line, and for an empty text the only one, so there is always at least one
    // line.
    close(n);
    for (const Line& line : m.lines) {
      m.width = std::max(m.width, line.width);
      m.height += line.height * s_.lineSpacing;
    }
    return m;
  }

 private:
  Line Finish(const Measured& m, std::size_t begin, std::size_t end, int size) const {
    Line line{begin, end, 0.0f, 0.0f, 0.0f};
    for (std::size_t k = begin; k < end; ++k) {
      const Unit& u = units_[k];
      const int us = SizeOf(u, size);
      // Trailing spaces must not count, or right-aligned and centred lines would look shifted to
      // the left.
      if (u.code != U' ') line.width = std::max(line.width, m.x[k] + m.advance[k]);
      float h = u.sprite >= 0 ? font_->LineHeight(us) : font_->LineHeight(us, u.style);
      float a = u.sprite >= 0 ? font_->Ascent(us) : font_->Ascent(us, u.style);
      line.height = std::max(line.height, h);
      line.ascent = std::max(line.ascent, a);
    }
    // An empty line has no unit to take a height from, so it uses the layout's size and base
    // style.
    if (begin == end) {
      line.height = font_->LineHeight(size, s_.style);
      line.ascent = font_->Ascent(size, s_.style);
    }
    return line;
  }

  const std::vector<Unit>& units_;
  const TextSettings& s_;
  Font* font_;
};

constexpr float kSlack = 0.01f;

float WrapWidth(const TextSettings& s) {
  return s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.extents.x : std::numeric_limits<float>::infinity();
}

bool Fits(const Measured& m, const TextSettings& s) {
  return m.height <= s.extents.y + kSlack && m.width <= s.extents.x + kSlack;
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& s) {
  const std::vector<Unit> units = Units(text, s);
  Measurer measurer(units, s);
  int size = s.fontSize;
  if (s.bestFit) {
    int lo = std::min(s.minSize, s.maxSize), hi = std::max(s.minSize, s.maxSize);
    size = lo;
    // Binary search for the largest size that fits, relying on larger sizes not fitting once a
    // smaller one fails. For 10 to 40 it tries 25; if that fits it tries 33, and if that fails,
    // 29. When nothing fits, size stays at the minimum.
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (Fits(measurer.Run(mid, WrapWidth(s)), s)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  const Measured m = measurer.Run(size, WrapWidth(s));
  TextLayout out;
  out.fontSize = size;
  // Lines that do not fit below the rectangle are dropped when truncating.
  std::size_t kept = m.lines.size();
  float blockHeight = m.height;
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    float h = 0.0f;
    kept = 0;
    // Keeps whole lines from the top and stops at the first that does not fit: in a height of 50,
    // lines of 20 leave two kept and a block height of 40.
    while (kept < m.lines.size() && h + m.lines[kept].height * s.lineSpacing <= s.extents.y + kSlack) {
      h += m.lines[kept].height * s.lineSpacing;
      ++kept;
    }
    blockHeight = h;
  }
  // The anchor's value is read as a 3 x 3 grid, row by row from the top: 7 gives row 2 and column
  // 1, bottom centre.
  const int row = static_cast<int>(s.alignment) / 3;
  const int col = static_cast<int>(s.alignment) % 3;
  // y points up, so this is the block's upper edge and it falls line by line. A block of 40
  // centred in a height of 100 starts at 70 and ends at 30.
  float top = row == 0 ? s.extents.y : row == 1 ? (s.extents.y + blockHeight) / 2.0f : blockHeight;
  for (std::size_t li = 0; li < kept; ++li) {
    const Line& line = m.lines[li];
    const float baseline = top - line.ascent;
    const float x0 = col == 0 ? 0.0f : col == 1 ? (s.extents.x - line.width) / 2.0f : s.extents.x - line.width;
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const Unit& u = units[k];
      if (u.code == U' ' || u.code == U'\t') continue;
      TextGlyph g;
      g.code = u.code;
      g.size = u.size > 0 ? u.size : size;
      g.style = u.style;
      // A markup colour replaces the base colour but is multiplied by its alpha, so fading the
      // text also fades coloured runs.
      g.color = u.color ? Color(u.color->r, u.color->g, u.color->b, u.color->a * s.color.a) : s.color;
      g.sprite = u.sprite;
      g.pen = Vector2(x0 + m.x[k], baseline);
      g.advance = m.advance[k];
      out.glyphs.push_back(g);
    }
    top -= line.height * s.lineSpacing;
    out.size.x = std::max(out.size.x, line.width);
  }
  out.lineCount = static_cast<int>(kept);
  out.size.y = blockHeight;
  // Tested against the full measurement, so text sticking out in an overflow mode also counts as
  // not fitting.
  out.fits = kept == m.lines.size() && Fits(m, s);
  return out;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& s) {
  const std::vector<Unit> units = Units(text, s);
  return Measurer(units, s).Run(s.fontSize, std::numeric_limits<float>::infinity()).width;
}

// Wraps at the rectangle's width when wrapping is on, so the height depends on the current width;
// best fit is ignored.
float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& s) {
  const std::vector<Unit> units = Units(text, s);
  return Measurer(units, s).Run(s.fontSize, WrapWidth(s)).height;
}

}  // namespace engine
