#pragma once
// EndlessRotation: turns its object every frame by fixed Euler angles (degrees per
// frame about the local axes, not per second).

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace framework {

class EndlessRotation : public engine::Behaviour {
 public:
  const engine::Vector3& speed() const { return current_speed; }
  void SetSpeed(const engine::Vector3& value);

  void Awake() override { SetSpeed(current_speed); }
  void Update() override;

  engine::Vector3 current_speed{0.0f, 0.0f, 1.0f};
  engine::Quaternion rotate_per_frame = engine::Quaternion::Identity();
};

}  // namespace framework
