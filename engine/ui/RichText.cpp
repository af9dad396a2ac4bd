/*
 * Converts between UTF-8 and code points, and reads a small markup of bold, italic, color, size
 * and sprite tags. Tokenise is the shared first step: it splits the text and turns unpartnered
 * tags into plain text, so its callers can rely on properly nested pairs. Parse turns the tokens
 * into styled runs, while StripTags, VisibleLength and Slice work on the same tokens and so agree
 * on which tags are markup. VisibleLength and Slice count code points, with a sprite as one.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

// ---- UTF-8 ----

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The leading byte tells how many continuation bytes follow, or -1 if it cannot start a
    // character. Bytes C3 A9 have one: 0x03 shifted left by 6, plus 0x29, gives U+00E9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips a single byte, so decoding picks up again at the next valid start. A three-byte
      // character cut off after two bytes yields two replacement characters.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC takes this branch: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// ---- markup ----

namespace {

enum class Kind { Text, Open, Close, Sprite };

struct Token {
  Kind kind = Kind::Text;
  // A view into the text being parsed, which must outlive the token.
  std::string_view raw;
  std::string name;   // "b", "i", "color", "size"
  Color color;
  int number = 0;     // size or sprite index
};

// The whole string must be a number in range: an empty string, trailing letters or overflow give
// false.
bool ParseInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Matches names exactly, in lower case and without spaces. The token may be partly filled when
// this returns false, so the caller must discard it.
bool ParseTag(std::string_view inner, Token& t) {
  if (inner == "b" || inner == "i") {
    t.kind = Kind::Open;
    t.name = std::string(inner);
    return true;
  }
  if (inner == "/b" || inner == "/i" || inner == "/color" || inner == "/size") {
    t.kind = Kind::Close;
    t.name = std::string(inner.substr(1));
    return true;
  }
  auto value = [&](std::string_view key, std::string_view& v) {
    if (inner.substr(0, key.size()) != key) return false;
    v = inner.substr(key.size());
    return true;
  };
  std::string_view v;
  if (value("color=", v)) {
    t.kind = Kind::Open;
    t.name = "color";
    return RichText::TryParseColor(v, t.color);
  }
  if (value("size=", v)) {
    t.kind = Kind::Open;
    t.name = "size";
    return ParseInt(v, t.number) && t.number > 0;
  }
  if (value("sprite=", v)) {
    t.kind = Kind::Sprite;
    return ParseInt(v, t.number) && t.number >= 0;
  }
  return false;
}

// Tokens with every tag that has no partner turned into plain text.
std::vector<Token> Tokenise(std::string_view text) {
  std::vector<Token> out;
  std::size_t textStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    std::size_t close = text.find('>', i + 1);
    // No later tag can be complete either, so the rest is plain text.
    if (close == std::string_view::npos) break;
    Token t;
    // Moves on by one character, not past the closing bracket, so a real tag that starts inside
    // the rejected stretch is still found.
    if (!ParseTag(text.substr(i + 1, close - i - 1), t)) continue;
    if (i > textStart) out.push_back(Token{Kind::Text, text.substr(textStart, i - textStart), {}, {}, 0});
    t.raw = text.substr(i, close - i + 1);
    out.push_back(std::move(t));
    i = close;
    textStart = close + 1;
  }
  if (textStart < text.size()) out.push_back(Token{Kind::Text, text.substr(textStart), {}, {}, 0});
  // Pairs each closing tag with the nearest open tag of the same name. If bold and then italic
  // open and only bold closes, the bold pair matches and the italic tag becomes text. What remains
  // is strictly nested, which the pops in Parse and Slice depend on.
  std::vector<std::size_t> open;
  std::vector<bool> matched(out.size(), false);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].kind == Kind::Sprite) matched[i] = true;
    if (out[i].kind == Kind::Open) open.push_back(i);
    if (out[i].kind != Kind::Close) continue;
    for (std::size_t k = open.size(); k-- > 0;) {
      if (out[open[k]].name != out[i].name) continue;
      matched[open[k]] = matched[i] = true;
      open.resize(k);  // tags opened inside and left open stay plain text
      break;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The raw text is kept, so the tag shows up exactly as typed.
    if (out[i].kind != Kind::Text && !matched[i]) out[i].kind = Kind::Text;
  }
  return out;
}

}  // namespace

// Accepts a hash sign with 6 or 8 hex digits, or a listed name in any case. The color is written
// only on success.
bool RichText::TryParseColor(std::string_view value, Color& color) {
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 255 when just 6 digits are given.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
      auto [end, ec] = std::from_chars(hex.data() + 2 * k, hex.data() + 2 * k + 2, bytes[k], 16);
      // Both digits must be consumed; a pair with one valid digit would otherwise pass as a
      // smaller number.
      if (ec != std::errc() || end != hex.data() + 2 * k + 2) return false;
    }
    color = Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
    return true;
  }
  static constexpr std::array<std::pair<std::string_view, unsigned>, 23> named{{
      {"aqua", 0x00ffff}, {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080},
      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
      {"olive", 0x808000}, {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000}, {"silver", 0xc0c0c0},
      {"teal", 0x008080}, {"white", 0xffffff}, {"yellow", 0xffff00}}};
  for (auto& [name, rgb] : named) {
    if (name.size() != value.size() ||
        !std::equal(name.begin(), name.end(), value.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
      continue;
    }
    color = Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f);
    return true;
  }
  return false;
}

// Collects text under the current style and starts a new run at each style change. Neighbouring
// text tokens, such as an unpartnered tag and the words after it, merge into one run.
std::vector<RichTextRun> RichText::Parse(std::string_view text) {
  std::vector<RichTextRun> runs;
  RichTextRun current;
  int bold = 0, italic = 0;
  // Stacks, so that closing an inner color or size brings back the outer one.
  std::vector<Color> colors;
  std::vector<int> sizes;
  auto flush = [&] {
    // Tags that directly follow each other leave no empty run between them.
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  auto restyle = [&] {
    // The collected text belongs to the old style, so it must go out before the style fields
    // change.
    flush();
    current.bold = bold > 0;
    current.italic = italic > 0;
    current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    current.size = sizes.empty() ? 0 : sizes.back();
  };
  for (const Token& t : Tokenise(text)) {
    switch (t.kind) {
      case Kind::Text: current.text.append(t.raw); break;
      case Kind::Open:
      case Kind::Close: {
        const int step = t.kind == Kind::Open ? 1 : -1;
        if (t.name == "b") bold += step;
        if (t.name == "i") italic += step;
        // The pop needs no check for an empty stack: Tokenise leaves a closing tag only where its
        // opening tag came before.
        if (t.name == "color") step > 0 ? colors.push_back(t.color) : colors.pop_back();
        if (t.name == "size") step > 0 ? sizes.push_back(t.number) : sizes.pop_back();
        restyle();
        break;
      }
      case Kind::Sprite: {
        flush();
        // Copied after the flush, so the icon has the surrounding style but no text.
        RichTextRun icon = current;
        icon.sprite = t.number;
        runs.push_back(icon);
        break;
      }
    }
  }
  flush();
  return runs;
}

// Sprites vanish along with the tags, while unpartnered tags stay because they are text by now.
std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const Token& t : Tokenise(text)) {
    if (t.kind == Kind::Text) out.append(t.raw);
  }
  return out;
}

int RichText::VisibleLength(std::string_view text, bool rich) {
  if (!rich) return static_cast<int>(DecodeUtf8(text).size());
  int n = 0;
  for (const Token& t : Tokenise(text)) {
    if (t.kind == Kind::Text) n += static_cast<int>(DecodeUtf8(t.raw).size());
    if (t.kind == Kind::Sprite) ++n;
  }
  return n;
}

// Returns the visible characters from `from` up to but not including `to`, with the tags needed to
// style them. Taking 1 to 3 of a bold "ab" followed by a plain "c" gives a bold "b" and a plain
// "c".
std::string RichText::Slice(std::string_view text, int from, int to, bool rich) {
  if (to <= from) return {};
  if (!rich) {
    std::u32string all = DecodeUtf8(text);
    auto lo = static_cast<std::size_t>(std::clamp(from, 0, static_cast<int>(all.size())));
    auto hi = static_cast<std::size_t>(std::clamp(to, 0, static_cast<int>(all.size())));
    return EncodeUtf8(std::u32string_view(all).substr(lo, hi - lo));
  }
  const std::vector<Token> tokens = Tokenise(text);
  // `active` holds the tags open at the reading position, `emitted` those open in the output. Both
  // point into `tokens`, which must not change meanwhile.
  std::vector<const Token*> active, emitted;
  std::string out;
  // Brings the output's open tags in line with the active ones: keeps the shared outer part,
  // closes the rest from the innermost out, then opens what is missing. It runs just before
  // visible output, so tags around nothing in the slice are not written.
  auto sync = [&] {
    std::size_t common = 0;
    while (common < active.size() && common < emitted.size() && active[common] == emitted[common]) ++common;
    while (emitted.size() > common) {
      out += "</" + emitted.back()->name + ">";
      emitted.pop_back();
    }
    for (std::size_t k = common; k < active.size(); ++k) {
      out.append(active[k]->raw);
      emitted.push_back(active[k]);
    }
  };
  int v = 0;
  for (const Token& t : tokens) {
    if (v >= to) break;
    if (t.kind == Kind::Open) active.push_back(&t);
    if (t.kind == Kind::Close) active.pop_back();
    if (t.kind == Kind::Sprite) {
      if (v >= from) {
        sync();
        out.append(t.raw);
      }
      ++v;
    }
    if (t.kind != Kind::Text) continue;
    std::u32string chars = DecodeUtf8(t.raw);
    for (std::size_t k = 0; k < chars.size() && v < to; ++k, ++v) {
      // Skipped characters still advance the count, and their tags are still followed, so the
      // first one kept gets the right style.
      if (v < from) continue;
      sync();
      out += EncodeUtf8(std::u32string_view(&chars[k], 1));
    }
  }
  // With nothing active, sync closes each tag still open in the output, which matters when the
  // slice ends inside a styled stretch.
  active.clear();
  sync();
  return out;
}

}  // namespace engine
