#pragma once
// BallControl: the showroom's physics toy. The space key throws every ball: a
// horizontal velocity of 10 to 29 in a random direction, then a push along this
// object's up direction of 100 to 999.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace devtools {

class BallControl : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> balls;

  void Update() override;
  void Throw();
};

}  // namespace devtools
