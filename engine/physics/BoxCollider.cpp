/*
 * Holds a box's centre and size, and calls ShapeChanged after each change.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
  // Halved into half extents: size 2 at scale 3 gives 3.
  return PhysicsWorld::MakeBox(detail::ToBt(Vector3::Scale(size_, scale) * 0.5f));
}

}  // namespace engine
