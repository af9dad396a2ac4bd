/*
 * Holds a capsule's dimensions and axis, calls ShapeChanged after each change, and builds the
 * matching Bullet shape from the scaled values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Keeps the value a valid index into s in BuildShape.
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
  const float s[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
  const int a = direction_;
  // The wider cross axis sets the radius, and the floor keeps it above zero.
  float radius = std::max(std::abs(radius_) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]), 1e-4f);
  // Bullet's height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1.
  float cylinder = std::max(std::abs(height_) * s[a] - 2.0f * radius, 0.0f);
  switch (a) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace engine
