#pragma once
// Sky: turns the scene's skybox slowly about the vertical, in a direction chosen
// at random when it starts: each frame its "_Rotation" grows by the frame time x a
// random speed between speedMin and speedMax (degrees per second).

#include "engine/core/Behaviour.h"

namespace driving {

class Sky : public engine::Behaviour {
 public:
  float speedMin = 1.0f;
  float speedMax = 1.1f;
  int k = 1;

  void Start() override;
  void Update() override;
};

}  // namespace driving
