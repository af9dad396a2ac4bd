/*
 * Stops the running fill before each request, even one that then changes nothing.
 */
#include "garage/ui/widgets/ImageFillAnimation.h"

#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace garage {

void ImageFillAnimation::SetFillAmount(float value, float time, engine::Ease ease) {
  StopAnimation();
  engine::Image* target = m_image.Get();
  if (!target) return;
  // Clamping comes before the comparison, so 1.2 on a full image returns early.
  value = engine::Mathf::Clamp01(value);
  if (value == target->FillAmount()) return;
  if (time <= 0.0f) {
    target->SetFillAmount(value);
    return;
  }
  Run(engine::Tweens::Fill(target, value, time).SetEase(ease));
}

}  // namespace garage
