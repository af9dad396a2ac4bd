/*
 * Stores a sphere's centre and radius, reports changes through ShapeChanged, and builds the Bullet
 * sphere for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool) const {
  float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; a zero radius or scale still gives 1e-4.
  return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * s, 1e-4f));
}

}  // namespace engine
