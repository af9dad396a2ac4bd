/*
 * StartCycle shows the current colour and NextStep tweens to the next, each completion calling
 * NextStep again. m_colorIndex names the colour being approached and survives a disable, so a
 * restart begins from that colour.
 */
#include "garage/ui/widgets/RGBColorAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace garage {

void RGBColorAnimation::Start() {
  if (m_startOnAwake) StartCycle();
}

void RGBColorAnimation::StartCycle() {
  if (m_animationTween.IsActive() || !m_image || m_colors.empty()) return;
  // The list is public and may have shrunk since the last run.
  if (m_colorIndex < 0 || m_colorIndex >= static_cast<int>(m_colors.size())) m_colorIndex = 0;
  m_image->SetColor(m_colors[static_cast<std::size_t>(m_colorIndex)]);
  NextStep();
}

void RGBColorAnimation::NextStep() {
  if (!m_image || m_colors.empty()) return;
  // Wraps round: with six colours, index 5 is followed by 0.
  m_colorIndex = (m_colorIndex + 1) % static_cast<int>(m_colors.size());
  m_animationTween =
      engine::Tweens::Tint(m_image.Get(), m_colors[static_cast<std::size_t>(m_colorIndex)], m_animationTime)
          .SetEase(m_ease)
          .OnComplete([self = engine::Ref<RGBColorAnimation>(this)] {
            if (self) self->NextStep();
          });
}

void RGBColorAnimation::OnDisable() {
  if (m_animationTween.IsActive()) m_animationTween.Kill();
  m_animationTween.Reset();
}

}  // namespace garage
