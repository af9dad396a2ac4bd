#pragma once
// Font: a typeface family read with SDL2_ttf from TrueType files: a regular face,
// optional bold, italic and bold-italic faces (synthesised from the regular one
// when missing), and fallback fonts for characters the family lacks (a CJK face
// when one is installed). Sizes are in pixels per em.
//
// Measuring (advances, kerning, line metrics) needs no window, so layout works
// headless; glyph bitmaps are rasterised only when a text is drawn, into one glyph
// atlas texture per font that is cleared and refilled when it runs full.
//
// Font files are looked up by name in the assets' "fonts" folder, then in Debian's
// DejaVu folder (fonts-dejavu-core) and the Noto CJK folders. A missing file logs
// an error once; the font then measures every text as empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
 public:
  struct Faces {
    std::string regular;   // file names (looked up as above) or paths
    std::string bold;      // empty: synthesised
    std::string italic;
    std::string boldItalic;
  };
  // A glyph's bitmap in the atlas, placed relative to the pen on the baseline.
  struct AtlasGlyph {
    Rect uv;          // in the atlas, 0..1
    Vector2 offset;   // lower-left corner of the bitmap from the pen position
    Vector2 size;     // bitmap size in pixels; zero for blank glyphs
    Font* source = nullptr;   // whose atlas holds it (this font or a fallback)
  };

  explicit Font(Faces faces);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // DejaVu Sans with its bold and oblique faces, plus a CJK fallback when installed
  // (one per engine run).
  static const std::shared_ptr<Font>& Default();
  // Another single-file font by file name or path.
  static std::shared_ptr<Font> Load(const std::string& file);
  // Where a font file of that name is, or empty.
  static std::filesystem::path Find(const std::string& file);

  const std::string& Name() const { return faces_.regular; }
  bool IsValid() const;
  void AddFallback(std::shared_ptr<Font> fallback);

  float Ascent(int size, FontStyle style = FontStyle::Normal);
  float LineHeight(int size, FontStyle style = FontStyle::Normal);
  float Advance(char32_t c, int size, FontStyle style = FontStyle::Normal);
  float Kerning(char32_t left, char32_t right, int size, FontStyle style = FontStyle::Normal);

  // The glyph's bitmap, rasterised into the atlas on first use; null for a font
  // without faces.
  const AtlasGlyph* Glyph(char32_t c, int size, FontStyle style = FontStyle::Normal);
  const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }

 private:
  struct Face {
    std::filesystem::path path;
    int syntheticStyle = 0;   // TTF style bits added to the file's own face
    bool missing = false;
  };
  // The opened face for a style at a size, and the font (this one or a fallback) that has `c`.
  _TTF_Font* Open(FontStyle style, int size);
  Font* Provider(char32_t c, FontStyle style, int size);
  bool Rasterise(char32_t c, int size, FontStyle style, AtlasGlyph& out);

  Faces faces_;
  Face styleFaces_[4];
  std::vector<std::shared_ptr<Font>> fallbacks_;
  std::map<std::pair<int, int>, _TTF_Font*> open_;   // (style, size)
  std::map<std::tuple<char32_t, int, int>, AtlasGlyph> glyphs_;
  std::shared_ptr<Texture2D> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
