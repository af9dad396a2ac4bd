#pragma once
// BoxCollider: a box of the given size around a centre, both in the transform's
// local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  // Full edge lengths (default 1, 1, 1); negative values count as their size.
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool convexOnly) const override;
  Vector3 ShapeCenter() const override { return center_; }

  Vector3 center_;
  Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
