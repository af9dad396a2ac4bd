#pragma once
// SliderFillAnimation: moves a slider's value (kept within its minimum and maximum),
// with or without notifying the slider's listeners at each write. A request for the
// value the slider already has does nothing.

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "garage/ui/widgets/ValueAnimation.h"

namespace engine {
class Slider;
}

namespace garage {

class SliderFillAnimation : public ValueAnimation {
 public:
  engine::Ref<engine::Slider> m_slider;
  float m_animationTime = kDefaultTime;

  engine::Slider* slider() const { return m_slider.Get(); }

  void SetFillAmount(float value);
  void SetFillAmount(float value, float time, float delay, engine::Ease ease);
  void SetFillAmountWithoutNotify(float value);
  void SetFillAmountWithoutNotify(float value, float time, float delay, engine::Ease ease);

  // True while one of this animation's own tween steps writes the slider, so a
  // listener can tell the animation from a player's drag.
  bool IsWriting() const { return m_writing; }

 private:
  void Animate(float value, float time, float delay, engine::Ease ease, bool notify);
  void Write(float value, bool notify);

  bool m_writing = false;
};

}  // namespace garage
