#pragma once
// TwoBoneIK: bends a limb of two bones (upper arm and forearm, thigh and shin) so
// that its end (the hand, the foot) reaches a target, the way the animator's IK
// pass places hands and feet.
//
// The limb is three transforms in a chain: `upper` turns at the root joint,
// `lower` (a descendant of upper) at the middle joint, and `end` (a descendant of
// lower) is the point that should reach the target. The bones keep their lengths:
// a target out of reach stretches the limb straight towards it, one closer than
// the bones allow folds it as far as it goes. The limb bends in the plane through
// the root, the target and the hint (a point the middle joint should point at,
// such as a spot behind and below the elbow); without a hint it keeps bending the
// way it bends now.
//
// weight 0 leaves the limb as it is, 1 reaches the target; in between the end aims
// at the point that share of the way from where it is to the target.

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class TwoBoneIK {
 public:
  TwoBoneIK() = delete;

  static void Solve(Transform& upper, Transform& lower, const Transform& end, const Vector3& target, float weight = 1.0f,
                    const std::optional<Vector3>& hint = std::nullopt);
};

}  // namespace engine
