#pragma once
// LayoutGroup: the base of the layout groups: places the active child rectangles
// inside its own rectangle less the padding, aligned by ChildAlignment. Its own
// preferred size is what its children need.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* rectTransform() const;
  // The active children taking part, in sibling order.
  const std::vector<RectTransform*>& RectChildren() const { return children_; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // The alignment along an axis: 0 start (left, top), 0.5 centre, 1 end.
  float AlignmentOnAxis(int axis) const;
  // Where a block of `requiredSpace` (padding excluded) starts along an axis.
  float StartOffset(int axis, float requiredSpace) const;
  // Places a child at `position` from the top-left inner corner along an axis.
  static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float position);

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {-1, -1};
};

// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// Spacing apart. With ChildControlWidth/Height the group sets the children's sizes
// from their min and preferred sizes and shares out extra space by flexibility
// (ChildForceExpand makes every child at least 1 flexible); otherwise the
// children keep their sizes and are only placed.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  bool ChildControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool value) { control_[0] = value; }
  bool ChildControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool value) { control_[1] = value; }
  bool ChildForceExpandWidth() const { return expand_[0]; }
  void SetChildForceExpandWidth(bool value) { expand_[0] = value; }
  bool ChildForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpandHeight(bool value) { expand_[1] = value; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

  bool vertical_;
  float spacing_ = 0.0f;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
};

}  // namespace engine
