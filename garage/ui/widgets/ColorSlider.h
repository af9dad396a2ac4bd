#pragma once
// ColorSlider: a colour picker of four sliders, one per channel (the alpha one may be
// absent). A player's change of a slider stops that slider's animation, stores the
// channel and raises the channel's event, then colorChanged. Initialize moves the
// sliders to a colour; while enabled it animates them over the given time with
// m_ease (the sliders' listeners hear the steps only with allowEventsInAnimation),
// otherwise each slider moves over its own time with notification. Disabling it
// lands every slider on its target at once.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"

namespace garage {

class SliderFillAnimation;

class ColorSlider : public engine::Behaviour {
 public:
  engine::Event<float> redChanged;
  engine::Event<float> greenChanged;
  engine::Event<float> blueChanged;
  engine::Event<float> alphaChanged;
  engine::Event<engine::Color> colorChanged;

  engine::Ref<SliderFillAnimation> m_colorRedSlider;
  engine::Ref<SliderFillAnimation> m_colorGreenSlider;
  engine::Ref<SliderFillAnimation> m_colorBlueSlider;
  engine::Ref<SliderFillAnimation> m_colorAlphaSlider;  // optional
  float m_animationTime = 0.35f;
  engine::Ease m_ease = engine::Ease::InOutSine;

  const engine::Color& localColor() const { return m_localColor; }

  void Initialize(const engine::Color& colour, bool allowEventsInAnimation);
  void Initialize(const engine::Color& colour, float animationTime, bool allowEventsInAnimation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRed(float value);
  void OnGreen(float value);
  void OnBlue(float value);
  void OnAlpha(float value);
  void OnChannel(SliderFillAnimation* slider, float& channel, float value, engine::Event<float>& changed);
  void Subscribe(bool on);

  engine::Color m_localColor;
};

}  // namespace garage
