/*
 * Picks sway targets and builds the tween towards them. The caller keeps the last point and passes
 * it back in, which makes successive sways swing across the centre.
 */
#include "garage/camera/CameraSway.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace garage {

using engine::Vector2;

Vector2 CameraSway::NextPoint(const Vector2& current, const engine::Vector3& maxAngle) {
  const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI());
  // The square root spreads the points evenly over the disc instead of crowding them at the
  // centre.
  const float radius = std::sqrt(engine::Random::Value());
  Vector2 point{radius * std::cos(angle), radius * std::sin(angle)};
  // With a current point of (1, 0), a pick of (0.6, 0.8) has a dot product of 0.6 and becomes
  // (-0.6, -0.8). A zero current point never flips the pick.
  if (Vector2::Dot(point, current) > 0.0f) point = Vector2(-point.x, -point.y);
  point = point.Magnitude() > 0.00001f ? point.Normalized() : Vector2::Zero();
  return {point.x * maxAngle.x, point.y * maxAngle.y};
}

engine::Tween CameraSway::Start(engine::Transform* camera, const Vector2& point, const Vector2& timings) {
  const float duration = engine::Random::Range(timings.x, timings.y);
  engine::Tween sway = engine::Tweens::Rotate(camera, engine::Vector3(point.x, point.y, 0.0f), duration);
  sway.SetEase(engine::Ease::InOutSine);
  return sway;
}

}  // namespace garage
