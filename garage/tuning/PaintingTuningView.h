#pragma once
// PaintingTuningView: the paint screen's elements: the apply buttons (all shown or
// hidden together), the price texts (all set together) and the slider's alpha track,
// whose picture follows the selected channel. Empty slots are skipped.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace garage {

class PaintingTuningView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> m_applyButtons;
  std::vector<engine::Ref<engine::Text>> m_priceTexts;
  std::vector<engine::Ref<engine::Image>> m_alphaSliderFillImages;
  // One track picture per channel.
  std::vector<std::shared_ptr<engine::Sprite>> m_alphaSliderSprites;

  void SetApplyButtonState(bool shown);
  void SetPriceText(const std::string& text);
  // The channel's track picture (channel 0's when out of range) on every track image.
  void SetAlphaSliderSprite(int channel);
};

}  // namespace garage
