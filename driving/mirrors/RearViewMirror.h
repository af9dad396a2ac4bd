#pragma once
// RearViewMirror: the player car's rear-view mirror, built in code: a small dark
// frame at the top of the windscreen with a mirror glass "rearMirror" (a
// MirrorObject drawing into its own render texture) turned so that the driver's
// eye sees the road behind in it. The graphics settings choose between the
// rendered glass and a plain dark one (CarMirrorSettingsLoader).

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace driving {

class MirrorObject;

class RearViewMirror {
 public:
  RearViewMirror() = delete;

  // The mirror at local position `at` under `parent`, facing the point `eye`
  // (also in parent space) and the road behind.
  static MirrorObject* Build(engine::Transform* parent, const engine::Vector3& at, const engine::Vector3& eye);
};

}  // namespace driving
