/*
 * Converts the speed to a quaternion in SetSpeed, which Update then applies; a direct write to
 * current_speed has no effect until SetSpeed runs.
 */
#include "framework/panels/EndlessRotation.h"

#include "engine/core/Transform.h"

namespace framework {

void EndlessRotation::SetSpeed(const engine::Vector3& value) {
  current_speed = value;
  rotate_per_frame = engine::Quaternion::Euler(value);
}

void EndlessRotation::Update() { transform()->SetLocalRotation(transform()->LocalRotation() * rotate_per_frame); }

}  // namespace framework
