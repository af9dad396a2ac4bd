/*
 * Derives an element's rectangle and local position from its anchors, pivot, anchored position and
 * size delta. The setters change those inputs and call Relayout, which writes rect_, moves the
 * transform and then repeats for the children, since their rectangles depend on this one. Changes
 * made directly to the transform come back through OnTransformChanged, which converts them to an
 * anchored position. The screen queries work on the resulting rect_ and the world matrix.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // An unchanged value returns early because Relayout walks the whole subtree.
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Relayout();
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

// Moves the lower-left corner and leaves OffsetMax where it is. With size 100, pivot 0.5 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the other
// corner stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 shift = v - OffsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += Vector2::Scale(shift, Vector2::One() - pivot_);
  Relayout();
}

// The mirror case: the position moves by the pivot's share of the shift, which keeps OffsetMin
// fixed.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 shift = v - OffsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += Vector2::Scale(shift, pivot_);
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int a = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // The anchors already supply part of the size: for 150 in a parent 200 wide with anchors 0 and
  // 1, the delta is 150 - 200 = -50.
  delta[a] = size - ParentRect().Size()[a] * (anchorMax_[a] - anchorMin_[a]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const int a = edge == RectEdge::Left || edge == RectEdge::Right ? 0 : 1;
  const bool far = edge == RectEdge::Top || edge == RectEdge::Right;
  Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_;
  min[a] = max[a] = far ? 1.0f : 0.0f;
  delta[a] = size;
  // The position is that of the pivot, measured from the chosen edge. Inset 10, size 50 and pivot
  // 0.5 give 35 from a near edge and -35 from a far one.
  pos[a] = far ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
  if (min == anchorMin_ && max == anchorMax_ && delta == sizeDelta_ && pos == anchoredPosition_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  sizeDelta_ = delta;
  anchoredPosition_ = pos;
  Relayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect& r = rect_;
  return {TransformPoint(Vector3(r.XMin(), r.YMin(), 0)), TransformPoint(Vector3(r.XMin(), r.YMax(), 0)),
          TransformPoint(Vector3(r.XMax(), r.YMax(), 0)), TransformPoint(Vector3(r.XMax(), r.YMin(), 0))};
}

Rect RectTransform::WorldRect() const {
  auto corners = GetWorldCorners();
  Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  // The bounds start inverted, so the first corner replaces both.
  Vector2 hi = -lo;
  for (const Vector3& c : corners) {
    lo = Vector2::Min(lo, Vector2(c));
    hi = Vector2::Max(hi, Vector2(c));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

namespace {

// The local point of a screen point in the rectangle's plane, seen straight on: the
// screen point in terms of the rectangle's world x and y axes. False when those axes
// span no area (an element scaled to 0 on x or y covers no point). A depth scale of 0
// does not matter here.
bool ScreenToPlane(const Matrix4x4& m, Vector2 screenPoint, Vector2& local) {
  const Vector3 origin = m.MultiplyPoint3x4(Vector3::Zero());
  const Vector3 ax = m.MultiplyVector(Vector3::Right());
  const Vector3 ay = m.MultiplyVector(Vector3::Up());
  // Solves d = x * ax + y * ay by Cramer's rule, in double to limit cancellation. At scale 2
  // without rotation, a point 20 pixels right of the origin gives det 4 and x = 20 * 2 / 4 = 10.
  const double det = static_cast<double>(ax.x) * ay.y - static_cast<double>(ax.y) * ay.x;
  if (det == 0.0) {
    local = Vector2::Zero();
    return false;
  }
  const double dx = static_cast<double>(screenPoint.x) - origin.x;
  const double dy = static_cast<double>(screenPoint.y) - origin.y;
  local = Vector2(static_cast<float>((dx * ay.y - dy * ay.x) / det), static_cast<float>((ax.x * dy - ax.y * dx) / det));
  return true;
}

}  // namespace

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  Vector2 local;
  ScreenToPlane(LocalToWorldMatrix(), screenPoint, local);
  return local;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 p;
  // Without this test a collapsed element would report (0, 0), which can lie inside rect_. Points
  // on the edges count as inside.
  if (!ScreenToPlane(LocalToWorldMatrix(), screenPoint, p)) return false;
  return p.x >= rect_.XMin() && p.x <= rect_.XMax() && p.y >= rect_.YMin() && p.y <= rect_.YMax();
}

Rect RectTransform::ParentRect() const {
  auto* parent = dynamic_cast<const RectTransform*>(Parent());
  return parent ? parent->rect_ : Rect();
}

// For a parent spanning -100 to 100 and anchors 0.25 and 0.75, the area runs from -50 to 50; pivot
// 0.5 gives 0 and pivot 0 gives -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vector2 lo = parentRect.Position() + Vector2::Scale(anchorMin_, parentRect.Size());
  Vector2 hi = parentRect.Position() + Vector2::Scale(anchorMax_, parentRect.Size());
  return lo + Vector2::Scale(hi - lo, pivot_);
}

void RectTransform::Relayout() {
  const Rect parentRect = ParentRect();
  Vector2 area = Vector2::Scale(anchorMax_ - anchorMin_, parentRect.Size());
  // A parent 200 wide with anchors 0.25 and 0.75 and delta 20 gives 100 + 20 = 120; pivot 0.5 then
  // puts the rectangle at -60 to 60.
  Vector2 size = area + sizeDelta_;
  rect_ = Rect(-Vector2::Scale(pivot_, size), size);
  Vector2 local = AnchorReference(parentRect) + anchoredPosition_;
  laidOutParent_ = Parent();
  // Recorded so that OnTransformChanged can tell an outside move from the layout's own result.
  appliedLocal_ = local;
  if (Vector2(LocalPosition()) != local) {
    // While set, OnTransformChanged ignores the write below, which would otherwise start another
    // layout. The z position is kept.
    applying_ = true;
    SetLocalPosition(Vector3(local, LocalPosition().z));
    applying_ = false;
  }
  for (Transform* child : Children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Relayout();
  }
}

void RectTransform::OnTransformChanged() {
  if (applying_) return;
  const Vector2 local(LocalPosition());
  const bool moved = local != appliedLocal_;
  // Solves Relayout's sum for the anchored position: a local x of 25 with the reference at 5 gives
  // 20.
  if (moved) anchoredPosition_ = local - AnchorReference(ParentRect());
  // A new parent needs a layout even if the local position is the same. Changes to rotation or
  // scale alone need none.
  if (moved || Parent() != laidOutParent_) Relayout();
}

}  // namespace engine
