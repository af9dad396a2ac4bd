#pragma once
// The post-processing switches of a scene: a volume (the effects of a scene) and the
// layer on a camera that applies the volumes it sees. Our renderer has no effect
// stack yet; the components carry the switches that scenes and tools flip.

#include "engine/core/Behaviour.h"

namespace engine {

class PostProcessVolume : public Behaviour {
 public:
  bool isGlobal = true;
  float weight = 1.0f;
};

class PostProcessLayer : public Behaviour {};

}  // namespace engine
