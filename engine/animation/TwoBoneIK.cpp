#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Any unit vector perpendicular to u (a unit vector).
Vector3 AnyPerpendicular(const Vector3& u) {
  Vector3 p = Vector3::Cross(u, std::fabs(u.y) < 0.9f ? Vector3::Up() : Vector3::Right());
  return p.Normalized();
}

}  // namespace

void TwoBoneIK::Solve(Transform& upper, Transform& lower, const Transform& end, const Vector3& target, float weight,
                      const std::optional<Vector3>& hint) {
  weight = Mathf::Clamp01(weight);
  if (weight <= 0.0f) return;
  const Vector3 a = upper.Position(), b = lower.Position(), c = end.Position();
  const float upperLength = Vector3::Distance(a, b), lowerLength = Vector3::Distance(b, c);
  if (upperLength < 1e-5f || lowerLength < 1e-5f) return;

  const Vector3 goal = Vector3::LerpUnclamped(c, target, weight);
  Vector3 toGoal = goal - a;
  const float reach = toGoal.Magnitude();
  const Vector3 u = reach > 1e-5f ? toGoal / reach : (c - a).Normalized();
  if (u.SqrMagnitude() < 0.5f) return;
  // The distance from the root to the end the bones can make, as close to the goal's as they allow.
  const float shortest = std::fabs(upperLength - lowerLength) + 1e-4f;
  const float longest = upperLength + lowerLength - 1e-4f;
  const float d = std::clamp(reach, shortest, std::max(shortest, longest));

  // The bend plane: from the root towards the goal, and sideways towards the hint
  // (or towards where the middle joint is now).
  const Vector3 bendTowards = (hint ? *hint : b) - a;
  Vector3 side = bendTowards - u * Vector3::Dot(bendTowards, u);
  side = side.SqrMagnitude() > 1e-10f ? side.Normalized() : AnyPerpendicular(u);

  // The middle joint's place by the law of cosines.
  const float cosRoot = std::clamp((upperLength * upperLength + d * d - lowerLength * lowerLength) /
                                       (2.0f * upperLength * d),
                                   -1.0f, 1.0f);
  const float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));
  const Vector3 middle = a + (u * cosRoot + side * sinRoot) * upperLength;

  upper.SetRotation(Quaternion::FromToRotation(b - a, middle - a) * upper.Rotation());
  const Vector3 bent = lower.Position();
  const Vector3 endNow = end.Position();
  const Vector3 endGoal = a + u * d;
  lower.SetRotation(Quaternion::FromToRotation(endNow - bent, endGoal - bent) * lower.Rotation());
}

}  // namespace engine
