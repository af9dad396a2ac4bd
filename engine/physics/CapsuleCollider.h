#pragma once
// CapsuleCollider: a cylinder with half-sphere caps along one local axis. Height is
// the full length, caps included (at least twice the radius).

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  float Radius() const { return radius_; }  // default 0.5
  void SetRadius(float radius);
  float Height() const { return height_; }  // default 2
  void SetHeight(float height);
  // The capsule's axis: 0 = X, 1 = Y (default), 2 = Z.
  int Direction() const { return direction_; }
  void SetDirection(int direction);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool convexOnly) const override;
  Vector3 ShapeCenter() const override { return center_; }

  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
