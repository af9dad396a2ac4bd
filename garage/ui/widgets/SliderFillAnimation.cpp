/*
 * Turns a requested fill value into a tween that writes the slider step by step. The public
 * setters all end in Animate, which clamps the value, then writes it at once or hands a tween to
 * ValueAnimation::Run. Both paths write through Write, where `notify` picks the slider's setter.
 */
#include "garage/ui/widgets/SliderFillAnimation.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

namespace garage {

void SliderFillAnimation::SetFillAmount(float value) {
  SetFillAmount(value, m_animationTime, 0.0f, engine::Ease::InOutSine);
}

void SliderFillAnimation::SetFillAmount(float value, float time, float delay, engine::Ease ease) {
  Animate(value, time, delay, ease, true);
}

void SliderFillAnimation::SetFillAmountWithoutNotify(float value) {
  SetFillAmountWithoutNotify(value, m_animationTime, 0.0f, engine::Ease::InOutSine);
}

void SliderFillAnimation::SetFillAmountWithoutNotify(float value, float time, float delay, engine::Ease ease) {
  Animate(value, time, delay, ease, false);
}

void SliderFillAnimation::Write(float value, bool notify) {
  engine::Slider* target = m_slider.Get();
  if (!target) return;
  if (notify) {
    target->SetValue(value);
  } else {
    target->SetValueWithoutNotify(value);
  }
}

void SliderFillAnimation::Animate(float value, float time, float delay, engine::Ease ease, bool notify) {
  // Stopping comes before the early returns, so asking for the value now held still ends a running
  // animation.
  StopAnimation();
  engine::Slider* target = m_slider.Get();
  if (!target) return;
  value = std::clamp(value, target->MinValue(), target->MaxValue());
  // The comparison uses the clamped value: on a 0 to 1 slider standing at 1, a request for 1.4
  // stops here.
  if (value == target->Value()) return;
  if (time <= 0.0f) {
    Write(value, notify);
    return;
  }
  engine::Ref<SliderFillAnimation> self(this);
  const float from = target->Value();
  engine::Tween tween = engine::Tweens::Virtual(from, value, time, [self, notify](float v) {
    if (!self) return;
    self->m_writing = true;
    self->Write(v, notify);
    self->m_writing = false;
  });
  tween.SetTarget(target).SetDelay(delay).SetEase(ease);
  Run(tween);
}

}  // namespace garage
