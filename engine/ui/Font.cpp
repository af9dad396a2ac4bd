/*
 * Turns characters into textured glyphs through SDL_ttf. A Font resolves its four style files when
 * built, opens them per style and size on first use in Open, and draws a glyph into its atlas
 * texture when first needed, where Rasterise packs it and Glyph remembers the result. Provider
 * picks this font or a fallback for a character, and Advance, Kerning and Glyph go through it, so
 * measuring and drawing use the same font. A full atlas is emptied and refilled, so glyph records
 * last only until then.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;

bool TtfReady() {
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Debug::LogError(Str("Text: cannot start SDL_ttf: ", TTF_GetError()));
    return false;
  }();
  return ready;
}

}  // namespace

std::filesystem::path Font::Find(const std::string& file) {
  if (file.empty()) return {};
  std::error_code ec;
  std::filesystem::path direct(file);
  if (direct.is_absolute() && std::filesystem::exists(direct, ec)) return direct;
  const std::filesystem::path folders[] = {Resources::AssetsPath() / "fonts", "/usr/share/fonts/truetype/dejavu",
                                           "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/noto"};
  // Searched in order, so a file in the assets folder wins over a system font of the same name.
  for (const auto& folder : folders) {
    auto candidate = folder / file;
    if (!folder.empty() && std::filesystem::exists(candidate, ec)) return candidate;
  }
  return {};
}

Font::Font(Faces faces) : faces_(std::move(faces)) {
  // Only an empty name falls back to the other file with a synthetic style; a named file that is
  // not found leaves an empty path.
  auto face = [](const std::string& file, const std::string& fallbackFile, int synthetic) {
    Face f;
    f.path = Find(file.empty() ? fallbackFile : file);
    f.syntheticStyle = file.empty() ? synthetic : 0;
    return f;
  };
  // The index is the style as bits, 1 for bold and 2 for italic, and Open picks the face with the
  // same two bits.
  styleFaces_[0] = face(faces_.regular, faces_.regular, 0);
  styleFaces_[1] = face(faces_.bold, faces_.regular, TTF_STYLE_BOLD);
  styleFaces_[2] = face(faces_.italic, faces_.regular, TTF_STYLE_ITALIC);
  if (!faces_.boldItalic.empty()) {
    styleFaces_[3] = face(faces_.boldItalic, faces_.regular, 0);
  } else if (!faces_.bold.empty()) {
    styleFaces_[3] = face(faces_.bold, faces_.bold, 0);
    styleFaces_[3].syntheticStyle = TTF_STYLE_ITALIC;
  } else {
    styleFaces_[3] = face({}, faces_.regular, TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
  }
  if (styleFaces_[0].path.empty()) Debug::LogError(Str("Text: font file '", faces_.regular, "' not found"));
  // White everywhere with only alpha varying, so filtering at a glyph's edge mixes in no other
  // colour.
  atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Color32(255, 255, 255, 0));
  atlas_->SetName("Glyphs " + faces_.regular);
}

Font::~Font() {
  for (auto& [key, f] : open_) {
    if (f) TTF_CloseFont(f);
  }
}

const std::shared_ptr<Font>& Font::Default() {
  auto& font = UiSystem::State().defaultFont;
  if (!font) {
    font = std::make_shared<Font>(
        Faces{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"});
    // Looked up first, because building a Font on a missing file logs an error.
    if (!Find("NotoSansCJK-Regular.ttc").empty()) font->AddFallback(Load("NotoSansCJK-Regular.ttc"));
  }
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& file) { return std::make_shared<Font>(Faces{file, {}, {}, {}}); }

bool Font::IsValid() const { return !styleFaces_[0].path.empty(); }

void Font::AddFallback(std::shared_ptr<Font> fallback) {
  if (fallback && fallback.get() != this) fallbacks_.push_back(std::move(fallback));
}

_TTF_Font* Font::Open(FontStyle style, int size) {
  size = std::clamp(size, 1, 512);
  // The size is clamped before the key is made, so 600 and 512 share one entry. A failed open is
  // stored as null, and missing stops other sizes of the face from trying again.
  auto key = std::make_pair(static_cast<int>(style), size);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  Face& face = styleFaces_[static_cast<int>(style) & 3];
  TTF_Font* f = nullptr;
  if (!face.path.empty() && !face.missing && TtfReady()) {
    f = TTF_OpenFont(face.path.c_str(), size);
    if (!f) {
      face.missing = true;
      Debug::LogError(Str("Text: cannot open font ", face.path.string(), ": ", TTF_GetError()));
    } else {
      TTF_SetFontStyle(f, face.syntheticStyle);
      TTF_SetFontKerning(f, 1);
    }
  }
  open_[key] = f;
  return f;
}

Font* Font::Provider(char32_t c, FontStyle style, int size) {
  TTF_Font* f = Open(style, size);
  if (f && TTF_GlyphIsProvided32(f, c)) return this;
  for (auto& fb : fallbacks_) {
    if (TTF_Font* g = fb->Open(style, size); g && TTF_GlyphIsProvided32(g, c)) return fb.get();
  }
  // No font has the character, so this one still answers, and callers never get null.
  return this;
}

float Font::Ascent(int size, FontStyle style) {
  TTF_Font* f = Open(style, size);
  return f ? static_cast<float>(TTF_FontAscent(f)) : 0.0f;
}

float Font::LineHeight(int size, FontStyle style) {
  TTF_Font* f = Open(style, size);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

float Font::Advance(char32_t c, int size, FontStyle style) {
  Font* p = Provider(c, style, size);
  TTF_Font* f = p->Open(style, size);
  int minx, maxx, miny, maxy, advance = 0;
  if (!f || TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.0f;
  return static_cast<float>(advance);
}

float Font::Kerning(char32_t left, char32_t right, int size, FontStyle style) {
  Font* p = Provider(left, style, size);
  // A pair split between two fonts gets no kerning, since one font's table knows nothing of the
  // other's glyphs.
  if (p != Provider(right, style, size)) return 0.0f;
  TTF_Font* f = p->Open(style, size);
  return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

const Font::AtlasGlyph* Font::Glyph(char32_t c, int size, FontStyle style) {
  Font* p = Provider(c, style, size);
  // The fallback has the character itself, so its own Provider answers it and this goes one step
  // deep.
  if (p != this) return p->Glyph(c, size, style);
  auto key = std::make_tuple(c, static_cast<int>(style), size);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  AtlasGlyph g;
  g.source = this;
  if (!Rasterise(c, size, style, g)) return nullptr;
  // The pointer ends with the next atlas restart, which a later Glyph call can cause. A restart
  // during Rasterise comes before this insert, so the new entry survives.
  return &glyphs_.emplace(key, g).first->second;
}

bool Font::Rasterise(char32_t c, int size, FontStyle style, AtlasGlyph& out) {
  TTF_Font* f = Open(style, size);
  if (!f) return false;
  int minx = 0, maxx, miny, maxy, advance;
  TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
  if (!surface) return true;  // blank (a space): no bitmap
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return true;
  auto alphaAt = [argb](int x, int y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  // The box starts inverted, and x1 still being -1 after the scan means no visible pixel.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) {
    SDL_FreeSurface(argb);
    return true;
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) {
    SDL_FreeSurface(argb);
    return true;
  }
  // Shelf packing; a full atlas starts over (glyphs are rasterised again as texts need them).
  if (shelfX_ + w + 2 * kPadding > kAtlasSize) {
    // With shelfX_ at 1000 and w 30, 1000 + 30 + 2 passes 1024, so a new shelf starts past the
    // tallest glyph of the last.
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 2 * kPadding > kAtlasSize) {
    // The records must go with the pixels, or they would point at other glyphs' texels.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    for (std::size_t i = 0; i < clear.size(); i += 4) clear[i] = clear[i + 1] = clear[i + 2] = 255;
    atlas_->SetPixelsRect(0, 0, kAtlasSize, kAtlasSize, clear.data());
  }
  const int ax = shelfX_ + kPadding, ay = shelfY_ + kPadding;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 255);
  for (int row = 0; row < h; ++row) {
    const int srcY = y1 - row;  // texture rows run bottom to top
    for (int col = 0; col < w; ++col) pixels[(static_cast<std::size_t>(row) * w + col) * 4 + 3] = alphaAt(x0 + col, srcY);
  }
  atlas_->SetPixelsRect(ax, ay, w, h, pixels.data());
  atlas_->Apply();
  shelfX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  const float ascent = static_cast<float>(TTF_FontAscent(f));
  // From the pen on the baseline to the bitmap's lower left, y up. With ascent 30, a lowest row y1
  // of 29 gives 0 and sits on the baseline, while 35 gives -6 and hangs below.
  out.offset = Vector2(static_cast<float>(std::min(0, minx) + x0), ascent - static_cast<float>(y1 + 1));
  out.size = Vector2(static_cast<float>(w), static_cast<float>(h));
  out.uv = Rect(static_cast<float>(ax) / kAtlasSize, static_cast<float>(ay) / kAtlasSize,
                static_cast<float>(w) / kAtlasSize, static_cast<float>(h) / kAtlasSize);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace engine
