/*
 * Stores each object's local pose and derives the world pose from it on demand. Setters write
 * local values and mark the subtree stale; the next world read refreshes the cache through the
 * parent chain. World setters first convert into the parent's space and then take the same route.
 * Parents and children hold plain pointers to each other, which must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"

namespace engine {

Transform::~Transform() = default;

// Call it after the local fields are written: Invalidate calls OnTransformChanged, and an override
// reading the world pose earlier would cache the old values as current.
void Transform::MarkDirty() {
  localChanged_ = true;
  Invalidate();
}

void Transform::MarkScaleChanged() {
  worldScaleChanged_ = true;
  for (Transform* child : children_) child->MarkScaleChanged();
}

// Visits the whole subtree even where a node is already dirty, because hasChanged_ can be cleared
// while dirty_ is still set.
void Transform::Invalidate() {
  dirty_ = true;
  hasChanged_ = true;
  OnTransformChanged();
  for (Transform* child : children_) child->Invalidate();
}

void Transform::UpdateCache() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // This call must come before the next line: it refreshes the parent's cache, including the
    // worldRotation_ read directly there. The recursion climbs until it meets a clean ancestor.
    localToWorld_ = parent_->LocalToWorldMatrix() * local;
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  // Compared before the write, so setting the same scale again does not flag the subtree.
  if (s != localScale_) MarkScaleChanged();
  localScale_ = s;
  MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  UpdateCache();
  return localToWorld_;
}

Vector3 Transform::Position() const {
  const Matrix4x4& m = LocalToWorldMatrix();
  return Vector3(m(0, 3), m(1, 3), m(2, 3));
}

Quaternion Transform::Rotation() const {
  UpdateCache();
  return worldRotation_;
}

// Multiplies the scales axis by axis up the chain and ignores rotations, so it is only approximate
// for a child turned under an unevenly scaled parent. Local (1, 2, 1) under (3, 1, 1) gives (3, 2,
// 1).
Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left: a wanted yaw
  // of 120 degrees under a parent at 90 stores 30.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
  // One call for both values, so the subtree is walked once.
  MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return LocalToWorldMatrix().Inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // In Self space the delta is turned but not scaled, so its length stays in world units.
  SetPosition(Position() + (relativeTo == Space::World ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot and the orientation by the same rotation, so the object keeps
  // facing the pivot the same way.
  SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 forward = worldPoint - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

// ---- hierarchy ----

void Transform::AttachTo(Transform* parent, int index) {
  // Changes only the links; the caller must mark the pose stale. An index below 0 or past the end
  // appends.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent) {
    auto& siblings = parent->children_;
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the loops that climb parent_, such as Root, run forever.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Debug::LogError(Str("Cannot parent '", gameObject()->Name(), "' under its own descendant"));
    return;
  }
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  // Read before AttachTo, while the old parent still defines the world pose.
  if (worldPositionStays) {
    worldPos = Position();
    worldRot = Rotation();
    worldScale = LossyScale();
  }
  AttachTo(parent, -1);
  if (parent) gameObject()->SetSceneRecursive(parent->gameObject()->sceneHandle_);
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = (parent ? Quaternion::Inverse(parent->Rotation()) * worldRot : worldRot).Normalized();
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    // An axis with zero parent scale cannot be divided out and takes the world value: world 6
    // under 2 gives 3, under 0 gives 6.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
  }
  // Needed even when the local pose is kept, since the new parent changes the world pose and
  // scale.
  MarkScaleChanged();
  MarkDirty();
  ObjectLifecycle::HierarchyActiveChanged(gameObject());
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  Transform* parent = parent_;
  std::erase(parent->children_, this);
  // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 1
  // gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(parent->children_.size()));
  parent->children_.insert(parent->children_.begin() + index, this);
  OnTransformChanged();
}

void Transform::SetAsLastSibling() {
  // The size is one past the last index left after the removal; the clamp brings it back to the
  // end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as its own child here, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // Takes the first child with the name at each level and never goes back: "a/b" is null when
    // the first "a" has no "b", even if a second "a" does.
    for (Transform* child : current->children_) {
      if (child->gameObject()->Name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    // Each child is tested before its own subtree, and that subtree before the next sibling.
    if (child->gameObject()->Name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

void Transform::DetachChildren() {
  // Loops over a copy because SetParent erases each child from children_.
  auto kids = children_;
  for (Transform* child : kids) child->SetParent(nullptr, true);
}

}  // namespace engine
