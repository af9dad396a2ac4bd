/*
 * Turns the component's fields into a TextSettings snapshot, has TextGenerator lay the string out,
 * and writes one textured quad for each drawable glyph. The setters only store values; Layout
 * notices a change by comparing a fresh snapshot and the string with those of the cached layout.
 * PopulateMesh draws from that cache, while the preferred sizes are measured anew on each call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Decides whether the cached layout may be reused, so it has to compare every field of
// TextSettings: a field added there but not here would leave an old layout on screen after it
// changes.
bool Same(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.style == b.style && a.lineSpacing == b.lineSpacing &&
         a.alignment == b.alignment && a.richText == b.richText && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.bestFit == b.bestFit && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.extents == b.extents && a.color == b.color;
}
}  // namespace

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = font_ ? font_.get() : Font::Default().get();
  s.fontSize = fontSize_;
  s.style = style_;
  s.lineSpacing = lineSpacing_;
  s.alignment = alignment_;
  s.richText = richText_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  const RectTransform* rt = rectTransform();
  s.extents = rt ? rt->rect().Size() : Vector2::Zero();
  s.color = color();
  return s;
}

const TextLayout& Text::Layout() {
  TextSettings s = Settings();
  if (!layoutValid_ || text_ != layoutText_ || !Same(s, layoutSettings_)) {
    layout_ = TextGenerator::Generate(text_, s);
    layoutText_ = text_;
    layoutSettings_ = s;
    layoutValid_ = true;
  }
  // The reference is to the cache itself, so a later call that regenerates the layout overwrites
  // what the caller sees.
  return layout_;
}

float Text::PreferredWidth() const { return TextGenerator::PreferredWidth(text_, Settings()); }
float Text::PreferredHeight() const { return TextGenerator::PreferredHeight(text_, Settings()); }

void Text::PopulateMesh(UiMesh& mesh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const TextLayout& layout = Layout();
  Font* font = layoutSettings_.font;
  // Pens are measured from the rectangle's lower-left corner, so that corner is added to each of
  // them.
  const Vector2 origin = rt->rect().Position();
  for (const TextGlyph& g : layout.glyphs) {
    const Color32 c(g.color);
    if (g.sprite >= 0) {
      // An index without a sprite draws nothing, but the layout has already reserved its width, so
      // a gap stays.
      if (g.sprite >= static_cast<int>(inlineSprites_.size()) || !inlineSprites_[static_cast<std::size_t>(g.sprite)]) continue;
      const Sprite& icon = *inlineSprites_[static_cast<std::size_t>(g.sprite)];
      const Rect uv = icon.UvRect();
      const float h = static_cast<float>(g.size);
      // The icon sits a fifth of its size below the baseline: at size 20 it reaches from 4 below
      // to 16 above.
      const Vector2 lo = origin + g.pen + Vector2(0.0f, -0.2f * h);
      mesh.SetTexture(icon.texture());
      // White keeps the icon's own colours; only the glyph's alpha is used, so icons fade with the
      // text.
      mesh.AddQuad(lo, lo + Vector2(h, h), uv.Position(), uv.Position() + uv.Size(), Color32(255, 255, 255, c.a));
      continue;
    }
    const Font::AtlasGlyph* glyph = font ? font->Glyph(g.code, g.size, g.style) : nullptr;
    if (!glyph || glyph->size.x <= 0.0f) continue;
    const Vector2 lo = origin + g.pen + glyph->offset;
    mesh.SetTexture(glyph->source->Atlas());
    mesh.AddQuad(lo, lo + glyph->size, glyph->uv.Position(), glyph->uv.Position() + glyph->uv.Size(), c);
  }
}

}  // namespace engine
