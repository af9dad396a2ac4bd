/*
 * Keeps m_localColor and four channel sliders in step. Slider changes come in through OnRed to
 * OnAlpha, which all pass to OnChannel; Initialize goes the other way and pushes a colour out to
 * the sliders. The picker listens only between OnEnable and OnDisable.
 */
#include "garage/ui/widgets/ColorSlider.h"

#include <array>

#include "engine/ui/Slider.h"
#include "garage/ui/widgets/SliderFillAnimation.h"

namespace garage {

using Handler = engine::Action<float>;

// Adding and removing share this table, because a handler can be removed only if it is bound to
// the same object and method as when it was added. Missing sliders are skipped.
void ColorSlider::Subscribe(bool on) {
  const std::array<std::pair<SliderFillAnimation*, Handler>, 4> channels{{
      {m_colorRedSlider.Get(), Handler::Bind(this, &ColorSlider::OnRed)},
      {m_colorGreenSlider.Get(), Handler::Bind(this, &ColorSlider::OnGreen)},
      {m_colorBlueSlider.Get(), Handler::Bind(this, &ColorSlider::OnBlue)},
      {m_colorAlphaSlider.Get(), Handler::Bind(this, &ColorSlider::OnAlpha)},
  }};
  for (const auto& [animation, handler] : channels) {
    engine::Slider* slider = animation ? animation->slider() : nullptr;
    if (!slider) continue;
    if (on) {
      slider->onValueChanged += handler;
    } else {
      slider->onValueChanged -= handler;
    }
  }
}

void ColorSlider::OnEnable() { Subscribe(true); }

void ColorSlider::OnDisable() {
  // Unsubscribing comes first, so the jumps made by CompleteAnimation do not reach this picker's
  // events.
  Subscribe(false);
  for (SliderFillAnimation* s :
       {m_colorRedSlider.Get(), m_colorGreenSlider.Get(), m_colorBlueSlider.Get(), m_colorAlphaSlider.Get()}) {
    if (s) s->CompleteAnimation();
  }
}

void ColorSlider::OnChannel(SliderFillAnimation* slider, float& channel, float value, engine::Event<float>& changed) {
  // Initialize has already stored its target, so a slider reporting exactly that value raises
  // nothing here. An animation step does differ: heading for red 1.0, a step at 0.2 sets
  // m_localColor.r to 0.2 and raises the events, and later steps bring it back up.
  if (value == channel) return;
  // A player's change cancels the slider's animation; the animation's own steps do not.
  if (slider && !slider->IsWriting()) slider->StopAnimation();
  channel = value;
  changed.Invoke(value);
  colorChanged.Invoke(m_localColor);
}

void ColorSlider::OnRed(float value) { OnChannel(m_colorRedSlider.Get(), m_localColor.r, value, redChanged); }
void ColorSlider::OnGreen(float value) { OnChannel(m_colorGreenSlider.Get(), m_localColor.g, value, greenChanged); }
void ColorSlider::OnBlue(float value) { OnChannel(m_colorBlueSlider.Get(), m_localColor.b, value, blueChanged); }
void ColorSlider::OnAlpha(float value) { OnChannel(m_colorAlphaSlider.Get(), m_localColor.a, value, alphaChanged); }

void ColorSlider::Initialize(const engine::Color& colour, bool allowEventsInAnimation) {
  Initialize(colour, m_animationTime, allowEventsInAnimation);
}

void ColorSlider::Initialize(const engine::Color& colour, float animationTime, bool allowEventsInAnimation) {
  m_localColor = colour;
  const std::array<std::pair<SliderFillAnimation*, float>, 4> channels{{
      {m_colorRedSlider.Get(), colour.r},
      {m_colorGreenSlider.Get(), colour.g},
      {m_colorBlueSlider.Get(), colour.b},
      {m_colorAlphaSlider.Get(), colour.a},
  }};
  for (const auto& [slider, value] : channels) {
    // Every old animation is stopped before any slider gets its new target, so none is still
    // heading for the previous colour while another starts to move.
    if (slider) slider->StopAnimation();
  }
  const bool animate = IsActiveAndEnabled() && m_animationTime > 0.0f;
  for (const auto& [slider, value] : channels) {
    if (!slider) continue;
    if (!animate) {
      slider->SetFillAmount(value, slider->m_animationTime, 0.0f, engine::Ease::InOutSine);
    } else if (allowEventsInAnimation) {
      slider->SetFillAmount(value, animationTime, 0.0f, m_ease);
    } else {
      // Without notification OnChannel is not called, so localColor() gives the target at once
      // while the sliders are still moving.
      slider->SetFillAmountWithoutNotify(value, animationTime, 0.0f, m_ease);
    }
  }
}

}  // namespace garage
