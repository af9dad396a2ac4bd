#pragma once
// SphereCollider: a sphere around a centre in the transform's local space. Under a
// non-uniform scale the radius grows with the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  float Radius() const { return radius_; }  // default 0.5
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool convexOnly) const override;
  Vector3 ShapeCenter() const override { return center_; }

  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
