#pragma once
// PulseButton: a button that pulses in size to draw the eye: after startDelay, two
// quick pulses to `factor` times its size and back, then a rest of loopDelay, over
// and over (5.8 s a cycle with the defaults). Disabling it puts its scale back.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace garage {

class PulseButton : public engine::Behaviour {
 public:
  float duration = 0.2f;
  float factor = 1.1f;
  float startDelay = 3.0f;
  float loopDelay = 2.0f;
  bool ignoreTimeScale = false;
  engine::Vector3 defaultScale = engine::Vector3::One();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence pulseSequance;
};

}  // namespace garage
