/*
 * Measures a group's children and lines them up in a row or column. The horizontal input step
 * rebuilds the child list that the later steps reuse. CalcAlongAxis gathers the children's sizes
 * into the group's totals, and SetChildrenAlongAxis reads those totals back to divide the space
 * the group really received, so an axis must be measured before it is placed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::OnEnable() { LayoutRebuilder::TrackController(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::UntrackController(this); }

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  for (Transform* child : transform()->Children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    // Inactive children and those without a RectTransform are left out, so they take neither space
    // nor spacing.
    if (rt && rt->gameObject()->ActiveInHierarchy()) children_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  // Reads the alignment as a 3 by 3 table, row by row, and returns 0, 0.5 or 1: value 5 gives 1
  // horizontally (5 % 3 = 2) and 0.5 vertically (5 / 3 = 1).
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  const RectTransform* rt = rectTransform();
  const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  // The required space comes without padding. With a width of 300, padding of 10 on each side and
  // 200 required, the surplus is 80, so centred content starts at 10 + 40 = 50.
  const float surplus = (rt ? rt->rect().Size()[axis] : 0.0f) - (requiredSpace + padding);
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, child->rect().Size()[axis]);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  if (!control_[axis]) {
    min = preferred = child->rect().Size()[axis];
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Gives even a rigid child a weight of 1, while larger weights stay as they are.
  if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  // True for widths in a column and heights in a row. Across the line the largest child decides
  // the total; along it the children add up.
  const bool across = vertical_ != (axis == 1);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
  for (RectTransform* child : RectChildren()) {
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  if (!across && !RectChildren().empty()) {
    // Each child added a gap, one too many: three of 50 with spacing 10 reach 180 and need 170. An
    // empty group added none, so it is excluded.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = rt->rect().Size()[axis];
  const bool across = vertical_ != (axis == 1);
  const float align = AlignmentOnAxis(axis);
  if (across) {
    const float inner = size - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    for (RectTransform* child : RectChildren()) {
      float min, preferred, flexible;
      ChildSizes(child, axis, min, preferred, flexible);
      // A flexible child fills the inner space, a rigid one stops at its preferred size, and
      // neither drops below its minimum. With 100 inside, a child of minimum 20 and preferred 60
      // gets 100 or 60.
      const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
      const float start = StartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within its slot: 40 centred in 100 moves by
        // 30.
        SetChildAlongAxis(child, axis, start + (required - child->rect().Size()[axis]) * align);
      }
    }
    return;
  }
  const float totalMin = axis == 0 ? MinWidth() : MinHeight();
  const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
  const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
  float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
  float perFlexible = 0.0f;
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    if (totalFlexible == 0.0f) {
      // The total already contains the padding and StartOffset adds it again, so it is taken out
      // first.
      pos = StartOffset(axis, totalPreferred - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
    } else {
      perFlexible = surplus / totalFlexible;
    }
  }
  // Between the two totals all children give way by the same fraction: with a minimum of 100, a
  // preferred 300 and a size of 200 the share is 0.5, so a child of 20 to 60 gets 40. Equal totals
  // would divide by zero.
  const float share = totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
  for (RectTransform* child : RectChildren()) {
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    // The flexible part is non-zero only when the group exceeds its preferred total, so it adds to
    // children already at their preferred size.
    const float childSize = Mathf::LerpUnclamped(min, preferred, share) + flexible * perFlexible;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      SetChildAlongAxis(child, axis, pos + (childSize - child->rect().Size()[axis]) * align);
    }
    // Advances by the slot rather than the child's own size, so an uncontrolled child does not
    // shift its followers.
    pos += childSize + spacing_;
  }
}

}  // namespace engine
