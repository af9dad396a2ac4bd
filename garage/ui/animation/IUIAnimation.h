#pragma once
// IUIAnimation: what every level of an interface animation offers: play forward (the
// element appears), play back (it goes away), or jump to the end or start state at
// once. The animated forms answer the tween they started (empty when they started
// none).

#include "engine/tween/Tween.h"

namespace garage {

class IUIAnimation {
 public:
  virtual ~IUIAnimation() = default;
  virtual engine::Tween PlayForward() = 0;
  virtual engine::Tween PlayBack() = 0;
  virtual void PlayForwardImmediate() = 0;
  virtual void PlayBackImmediate() = 0;
};

}  // namespace garage
