/*
 * Builds an endlessly looping scale sequence on enable and kills it on disable. The scale found at
 * enable time overwrites defaultScale, and serves both as the base of the pulse and as the value
 * put back.
 */
#include "garage/ui/buttons/PulseButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace garage {

using engine::Tweens;

void PulseButton::OnEnable() {
  defaultScale = transform()->LocalScale();
  const engine::Vector3 grown = defaultScale * factor;
  pulseSequance = Tweens::NewSequence();
  pulseSequance.SetClock(ignoreTimeScale ? engine::TweenClock::Unscaled : engine::TweenClock::Scaled);
  // The last step scales from defaultScale to defaultScale, so nothing moves and it acts as the
  // rest: 3.0 + 4 * 0.2 + 2.0 = 5.8 s.
  pulseSequance.AppendInterval(startDelay)
      .Append(Tweens::Scale(transform(), grown, duration))
      .Append(Tweens::Scale(transform(), defaultScale, duration))
      .Append(Tweens::Scale(transform(), grown, duration))
      .Append(Tweens::Scale(transform(), defaultScale, duration))
      .Append(Tweens::Scale(transform(), defaultScale, loopDelay));
  pulseSequance.SetLoops(-1);
}

void PulseButton::OnDisable() {
  transform()->SetLocalScale(defaultScale);
  if (pulseSequance.IsActive()) pulseSequance.Kill();
}

}  // namespace garage
