#pragma once
// Transform: position, rotation and scale of a game object, and its place in the
// hierarchy. World values are derived from the parent chain and cached.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space : int { World = 0, Self = 1 };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local pose, relative to the parent.
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World pose.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  // Turns the transform so that its forward (or right, up) axis points along v.
  void SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the local pose changes); false keeps the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // A direct child by name, or a path of names "a/b/c".
  Transform* Find(std::string_view path) const;
  // The first descendant with the name, depth first.
  Transform* FindDeep(std::string_view name) const;
  void DetachChildren();

  // Set whenever the transform or an ancestor moves; physics clears it after syncing.
  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool value) { hasChanged_ = value; }
  // Set when this transform's own local pose, scale or parent changes (not when only an
  // ancestor moves); physics clears it after syncing.
  bool LocalChanged() const { return localChanged_; }
  void SetLocalChanged(bool value) { localChanged_ = value; }
  // Set when the world scale may have changed: a local scale here or in an ancestor,
  // or a parent, changed; physics clears it after syncing.
  bool WorldScaleChanged() const { return worldScaleChanged_; }
  void SetWorldScaleChanged(bool value) { worldScaleChanged_ = value; }

 protected:
  // Called when the world pose changes; the UI layout hooks in here.
  virtual void OnTransformChanged() {}

 private:
  friend class GameObject;
  friend class ObjectLifecycle;
  void MarkDirty();
  // The world pose is stale here and below, the local one unchanged.
  void Invalidate();
  void MarkScaleChanged();
  void UpdateCache() const;
  void AttachTo(Transform* parent, int index);

  Vector3 localPosition_{};
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool hasChanged_ = true;
  bool localChanged_ = true;
  bool worldScaleChanged_ = true;

  mutable bool dirty_ = true;
  mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
  mutable Quaternion worldRotation_ = Quaternion::Identity();
};

}  // namespace engine
