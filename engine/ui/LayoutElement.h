#pragma once
// Layout interfaces. A component that has a natural size (Image, Text, layout
// groups) is an ILayoutElement; one that sizes or places rectangles (layout
// groups, ContentSizeFitter) is an ILayoutController. Each layout pass asks the
// elements bottom-up for their sizes, then lets the controllers set rectangles
// top-down, first for widths, then for heights (which may depend on the widths).

namespace engine {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Bottom-up notices before the sizes below are read.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return 0.0f; }
  virtual float PreferredWidth() const { return 0.0f; }
  // Share of extra space; below 0: none.
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return 0.0f; }
  virtual float PreferredHeight() const { return 0.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Controllers of their own rectangle run before those of their children's.
  virtual bool ControlsSelf() const { return false; }
};

// The sizes of a rectangle as its layout elements tell them (the largest answer of
// the active elements on its object; 0 and no flexibility without any).
struct LayoutUtility {
  static float GetMinSize(const RectTransform* rect, int axis);
  // At least the minimum size.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  // 0 when no element is flexible.
  static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace engine
