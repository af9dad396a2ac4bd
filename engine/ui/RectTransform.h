#pragma once
// RectTransform: the transform of a user-interface element, a rectangle placed
// against its parent's rectangle.
//
// The anchors (AnchorMin, AnchorMax, each 0..1 of the parent's rectangle) give a
// reference area in the parent; SizeDelta is the element's size minus that area's
// size; the pivot (0..1 of the element) is the point AnchoredPosition places,
// measured from the anchors' reference point (the point inside the anchor area the
// pivot fractions name). rect() is the resulting rectangle in the element's own
// space, relative to the pivot. Local rotation about z, local scale and sibling
// order are the Transform's. A root canvas drives its own rectangle: the screen.
//
// Setting the local position directly (or re-parenting with the world position
// kept) moves the anchored position accordingly. Defaults: anchors and pivot at
// the centre, size 100 x 100.

#include <array>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class RectAxis : int { Horizontal = 0, Vertical = 1 };
enum class RectEdge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  // A new active object with a RectTransform, as a child of `parent` (local pose kept).
  static RectTransform* Create(std::string name, Transform* parent = nullptr);

  const Vector2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  const Vector2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // Both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max);
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  const Vector2& AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // The lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space, relative to the pivot.
  const Rect& rect() const { return rect_; }
  // Makes the size along an axis `size`, whatever the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors the element to one parent edge, `inset` from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Corners in world space (screen pixels under an overlay canvas): lower left,
  // upper left, upper right, lower right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  // A screen point in this element's local space (relative to the pivot), seen straight
  // on; (0, 0) for an element scaled to nothing, which contains no point.
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

 protected:
  void OnTransformChanged() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Recomputes the rectangle and the local position, then the children's.
  void Relayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
  Vector2 appliedLocal_{};          // the local x, y the layout wrote last
  Transform* laidOutParent_ = nullptr;
  bool applying_ = false;
};

}  // namespace engine
