#pragma once
// CameraSway: the menu camera's idle sway. Each sway turns the camera to a new point of
// a small ellipse of angles, picked at random in the half away from the last one, over
// a random time; the garage camera and the stand-alone shake share it.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace garage {

struct CameraSway {
  // A random point of the unit disc, turned into the other half-plane from `current`
  // (a dot product of zero or less with it), normalised (zero when it is about zero)
  // and scaled by the largest angles (x, y).
  static engine::Vector2 NextPoint(const engine::Vector2& current, const engine::Vector3& maxAngle);
  // One sway of `camera` to the point: its local rotation to (x, y, 0) over a random
  // time between timings.x and timings.y seconds, in-out sine.
  static engine::Tween Start(engine::Transform* camera, const engine::Vector2& point, const engine::Vector2& timings);
};

}  // namespace garage
