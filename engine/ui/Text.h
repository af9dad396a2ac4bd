#pragma once
// Text: a graphic showing a string in a font, laid out in its rectangle by
// TextGenerator: alignment, wrapping and truncation, line spacing, rich text (see
// RichText; <sprite=N> shows InlineSprites()[N] one line high) and best fit (the
// largest size from ResizeTextMinSize to ResizeTextMaxSize at which it all fits).
// Without a font it uses Font::Default(). Its preferred size (for layout groups and
// fitters) is measured at FontSize. Measuring works headless.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  FontStyle GetFontStyle() const { return style_; }
  void SetFontStyle(FontStyle style) { style_ = style; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool value) { richText_ = value; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size) { minSize_ = size; }
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size) { maxSize_ = size; }
  const std::vector<std::shared_ptr<Sprite>>& InlineSprites() const { return inlineSprites_; }
  void SetInlineSprites(std::vector<std::shared_ptr<Sprite>> sprites) { inlineSprites_ = std::move(sprites); }

  // The layout for the current rectangle (cached while nothing changes).
  const TextLayout& Layout();

  float PreferredWidth() const override;
  float PreferredHeight() const override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  TextSettings Settings() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  std::vector<std::shared_ptr<Sprite>> inlineSprites_;

  // The cache: the layout and what it was made from.
  TextLayout layout_;
  std::string layoutText_;
  TextSettings layoutSettings_;
  bool layoutValid_ = false;
};

}  // namespace engine
