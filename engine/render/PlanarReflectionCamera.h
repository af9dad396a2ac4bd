#pragma once
// PlanarReflectionCamera: the mirror camera of a reflecting plane (floors, mirrors).
// It carries the reflection's switch and its plane height; our renderer draws the
// plane's own material without the reflected image.

#include "engine/core/Behaviour.h"

namespace engine {

class PlanarReflectionCamera : public Behaviour {
 public:
  float planeHeight = 0.0f;
};

}  // namespace engine
