/*
 * Turns the single _strength into an equal x, y and z vector for one scale shake lasting
 * _duration.
 */
#include "garage/ui/animation/UIAnimShake.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace garage {

engine::Tween UIAnimShake::PlayForwardLogic() {
  return engine::Tweens::ShakeScale(transform(), _duration, engine::Vector3(_strength, _strength, _strength), _vibrato,
                                    _randomness, true);
}

}  // namespace garage
