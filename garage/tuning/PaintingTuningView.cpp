/*
 * Sends one value to each element of a list, passing over empty references, and remembers nothing
 * between calls.
 */
#include "garage/tuning/PaintingTuningView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace garage {

void PaintingTuningView::SetApplyButtonState(bool shown) {
  for (const auto& button : m_applyButtons) {
    if (button) button->SetActive(shown);
  }
}

void PaintingTuningView::SetPriceText(const std::string& text) {
  for (const auto& label : m_priceTexts) {
    if (label) label->SetText(text);
  }
}

void PaintingTuningView::SetAlphaSliderSprite(int channel) {
  if (m_alphaSliderSprites.empty()) return;
  // The fallback needs slot 0 to exist, which the empty check above ensures; with two sprites,
  // channel 3 takes sprite 0.
  if (channel < 0 || channel >= static_cast<int>(m_alphaSliderSprites.size())) channel = 0;
  const auto& sprite = m_alphaSliderSprites[static_cast<std::size_t>(channel)];
  for (const auto& image : m_alphaSliderFillImages) {
    if (image) image->SetSprite(sprite);
  }
}

}  // namespace garage
