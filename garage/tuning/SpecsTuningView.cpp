/*
 * Passes fills, slider stages, the button state and the price on to the spec screen's widgets,
 * skipping those that are not set. Bars and sliders share m_animationTime and m_ease, so a change
 * to either field affects both.
 */
#include "garage/tuning/SpecsTuningView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/ImageFillAnimation.h"
#include "garage/ui/widgets/SliderFillAnimation.h"

namespace garage {

void SpecsTuningView::Fill(ImageFillAnimation* bar, float fill) const {
  if (bar) bar->SetFillAmount(fill, m_animationTime, m_ease);
}

void SpecsTuningView::Slide(SliderFillAnimation* slider, float stage, bool notify) const {
  if (!slider) return;
  if (notify) {
    slider->SetFillAmount(stage, m_animationTime, 0.0f, m_ease);
  } else {
    slider->SetFillAmountWithoutNotify(stage, m_animationTime, 0.0f, m_ease);
  }
}

// The slider's range is counted in stages, not 0..1: with a maximum of 5, Slide passes stage 3 on
// as 3, not 0.6.
void SpecsTuningView::MaxValue(SliderFillAnimation* slider, int stages) {
  if (engine::Slider* s = slider ? slider->slider() : nullptr) s->SetMaxValue(static_cast<float>(stages));
}

void SpecsTuningView::SetApplyButtonState(bool shown) {
  if (engine::GameObject* button = m_applyButton.Get()) button->SetActive(shown);
}

void SpecsTuningView::SetPriceText(const std::string& text) {
  if (engine::Text* price = m_priceText.Get()) price->SetText(text);
}

}  // namespace garage
