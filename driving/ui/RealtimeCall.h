#pragma once
// RealtimeCall: calls `action(component)` after `delay` seconds of real time (so it
// also runs while the game is paused), unless the component is gone by then.

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace driving {

template <typename T, typename F>
void RealtimeCall(T* component, float delay, F action) {
  engine::Tweens::DelayedCall(delay, [self = engine::Ref<T>(component), action] {
    if (self) action(*self);
  }).SetTarget(component);
}

}  // namespace driving
