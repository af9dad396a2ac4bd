#pragma once
// SpecsTuningView: the spec screen's widgets: per line a base bar and a tuned bar (fills
// 0..1), a slider of stages, the apply button and the price. It only moves and shows
// them; the handler decides.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace garage {

class ImageFillAnimation;
class SliderFillAnimation;

class SpecsTuningView : public engine::Behaviour {
 public:
  engine::Ref<ImageFillAnimation> m_basePowerImage, m_tunedPowerImage;
  engine::Ref<ImageFillAnimation> m_baseBrakeForceImage, m_tunedBrakeForceImage;
  engine::Ref<ImageFillAnimation> m_baseMaxSpeedImage, m_tunedMaxSpeedImage;
  engine::Ref<ImageFillAnimation> m_baseHandlingImage, m_tunedHandlingImage;
  engine::Ref<SliderFillAnimation> m_powerSlider, m_brakeForceSlider, m_maxSpeedSlider, m_handlingSlider;
  engine::Ref<engine::GameObject> m_applyButton;
  engine::Ref<engine::Text> m_priceText;
  float m_animationTime = 0.35f;
  engine::Ease m_ease = engine::Ease::InOutSine;

  // Each bar animates to a fill in 0..1 over the view's time and ease.
  void SetBasePowerFill(float fill) { Fill(m_basePowerImage.Get(), fill); }
  void SetBaseBrakeForceFill(float fill) { Fill(m_baseBrakeForceImage.Get(), fill); }
  void SetBaseMaxSpeedFill(float fill) { Fill(m_baseMaxSpeedImage.Get(), fill); }
  void SetBaseHandlingFill(float fill) { Fill(m_baseHandlingImage.Get(), fill); }
  void SetTunedPowerFill(float fill) { Fill(m_tunedPowerImage.Get(), fill); }
  void SetTunedBrakeForceFill(float fill) { Fill(m_tunedBrakeForceImage.Get(), fill); }
  void SetTunedMaxSpeedFill(float fill) { Fill(m_tunedMaxSpeedImage.Get(), fill); }
  void SetTunedHandlingFill(float fill) { Fill(m_tunedHandlingImage.Get(), fill); }

  // A slider moved to a stage, animated, raising its change event...
  void SetPowerSliderFill(float stage) { Slide(m_powerSlider.Get(), stage, true); }
  void SetBrakeForceSliderFill(float stage) { Slide(m_brakeForceSlider.Get(), stage, true); }
  void SetMaxSpeedSliderFill(float stage) { Slide(m_maxSpeedSlider.Get(), stage, true); }
  void SetHandlingSliderFill(float stage) { Slide(m_handlingSlider.Get(), stage, true); }
  // ... or without it.
  void SetPowerSliderFillWithoutNotify(float stage) { Slide(m_powerSlider.Get(), stage, false); }
  void SetBrakeForceSliderFillWithoutNotify(float stage) { Slide(m_brakeForceSlider.Get(), stage, false); }
  void SetMaxSpeedSliderFillWithoutNotify(float stage) { Slide(m_maxSpeedSlider.Get(), stage, false); }
  void SetHandlingSliderFillWithoutNotify(float stage) { Slide(m_handlingSlider.Get(), stage, false); }

  void SetPowerSliderMaxValue(int stages) { MaxValue(m_powerSlider.Get(), stages); }
  void SetBrakeForceSliderMaxValue(int stages) { MaxValue(m_brakeForceSlider.Get(), stages); }
  void SetMaxSpeedSliderMaxValue(int stages) { MaxValue(m_maxSpeedSlider.Get(), stages); }
  void SetHandlingSliderMaxValue(int stages) { MaxValue(m_handlingSlider.Get(), stages); }

  void SetApplyButtonState(bool shown);
  void SetPriceText(const std::string& text);

 private:
  void Fill(ImageFillAnimation* bar, float fill) const;
  void Slide(SliderFillAnimation* slider, float stage, bool notify) const;
  static void MaxValue(SliderFillAnimation* slider, int stages);
};

}  // namespace garage
